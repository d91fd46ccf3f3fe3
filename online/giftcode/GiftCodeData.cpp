/*
 * Reads a gift code record from JSON, requiring readable items and treating the other fields as
 * optional.
 */
#include "online/giftcode/GiftCodeData.h"

std::optional<GiftCodeData> GiftCodeData::FromJson(const nlohmann::ordered_json& j) {
  if (!j.is_object() || !j.contains("items")) return std::nullopt;
  std::string error;
  auto items = ItemData::FromJson(j["items"], error);
  if (!items) return std::nullopt;
  GiftCodeData d;
  d.items = *items;
  // A missing or non-string value leaves the field empty without rejecting the record.
  if (auto it = j.find("expireDate"); it != j.end() && it->is_string()) d.expireDate = it->get<std::string>();
  if (auto it = j.find("note"); it != j.end() && it->is_string()) d.note = it->get<std::string>();
  return d;
}
