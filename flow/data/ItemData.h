#pragma once
// The small records every reward, pack and price is made of, read from the game's JSON tables:
// `ItemData` (item ids with their amounts, two lists of one length), the item catalogue
// `ItemData_Desc`, the video-reward table `RewardData`, the membership's day rewards
// `DailyRewardData` and one entry of a reward list, `DataRewardDetaill`.
//
// Reading checks the shapes: lists of unequal length, a missing member or a day-reward list that
// does not cover 30 membership days are refused with a message (the caller logs it and keeps its
// default).
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "kit/values/ItemID.h"

class ItemData {
 public:
  std::vector<std::int32_t> IDItems;
  std::vector<std::int32_t> ValueItems;

  void Add(ItemID id, std::int32_t value) {
    IDItems.push_back(std::int32_t(id));
    ValueItems.push_back(value);
  }
  std::size_t size() const { return IDItems.size(); }

  // Reads "IDItems" and "ValueItems"; an error text when they are missing, not numbers or of
  // unequal length.
  static std::optional<ItemData> FromJson(const nlohmann::ordered_json& j, std::string& error);
};

// One prize or reward entry (lucky-spin prizes, puzzle reward sets) and a set of three.
struct Item {
  ItemID id = ItemID::coin;
  std::int32_t value = 0;
};
struct Item3 {
  Item item1, item2, item3;
};

class ItemData_Desc {
 public:
  struct Item {
    std::string name;  // localization key
    std::string desc;  // localization key
    std::int32_t value_buy = 0;
    std::int32_t level_unlocked = 0;
  };
  std::vector<Item> item;  // the row at n describes ItemID n

  static std::optional<ItemData_Desc> FromJson(const nlohmann::ordered_json& j, std::string& error);
};

class RewardData : public ItemData {
 public:
  std::vector<std::int32_t> ValueWeight;
  ItemData TotalBonus;

  static std::optional<RewardData> FromJson(const nlohmann::ordered_json& j, std::string& error);
};

namespace Morvi::Vip {

class DailyRewardData {
 public:
  // Membership days run from 1 to 30; entry 0 is never used.
  static constexpr std::size_t kMinimumDays = 31;
  bool isReaded = false;
  std::vector<ItemData> DayReward;
  ItemData TotalBonus;

  static std::optional<DailyRewardData> FromJson(const nlohmann::ordered_json& j, std::string& error);
};

}  // namespace Morvi::Vip

// One entry of a reward list view.
struct DataRewardDetaill {
  ItemID item = ItemID::None;
  std::int32_t value = 0;
};

// The contents and prices of one starter pack.
class StarterPackData : public ItemData {
 public:
  std::string title;         // localization key
  std::string sale_percent;  // shown as it is
  std::int32_t sku_purchase = 0;
  std::int32_t sku_notsale = 0;

  static std::optional<StarterPackData> FromJson(const nlohmann::ordered_json& j, std::string& error);
};
