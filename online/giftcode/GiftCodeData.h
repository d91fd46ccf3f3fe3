#pragma once
// A published gift code's record as the backend answers it: the items, the last day on which it
// can be redeemed ("yyyy/M/d") and the note shown with the reward.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "flow/data/ItemData.h"

class GiftCodeData {
 public:
  ItemData items;
  std::string expireDate;
  std::string note;

  // {"items": {IDItems, ValueItems}, "expireDate", "note"}; nothing when the items do not read.
  static std::optional<GiftCodeData> FromJson(const nlohmann::ordered_json& j);
};
