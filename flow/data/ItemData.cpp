/*
 * Turns parsed JSON into the reward, pack and catalogue records. ItemData::FromJson does the basic
 * work, reading ids and amounts through ReadInts, and the larger records reuse it for their base
 * part, their bonus or each of their days. A refusal returns nullopt with a reason in the error
 * argument, which passes upward unchanged or with the day number added. Optional members read
 * through value() can instead throw on a wrong type, so callers must handle both outcomes.
 */
#include "flow/data/ItemData.h"

namespace {

// A missing member and one that is not a list are refused alike, while an empty list is accepted.
// On a bad element the output keeps the numbers read so far, so a caller must drop it when this
// returns false.
bool ReadInts(const nlohmann::ordered_json& j, const char* name, std::vector<std::int32_t>& out, std::string& error) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_array()) {
    error = std::string("\"") + name + "\" is missing or not a list";
    return false;
  }
  out.clear();
  for (const auto& v : *it) {
    if (!v.is_number_integer()) {
      error = std::string("\"") + name + "\" holds a value that is not a whole number";
      return false;
    }
    out.push_back(v.get<std::int32_t>());
  }
  return true;
}

}  // namespace

std::optional<ItemData> ItemData::FromJson(const nlohmann::ordered_json& j, std::string& error) {
  if (!j.is_object()) {
    error = "an item list is not an object";
    return std::nullopt;
  }
  ItemData d;
  if (!ReadInts(j, "IDItems", d.IDItems, error) || !ReadInts(j, "ValueItems", d.ValueItems, error)) return std::nullopt;
  // The lists are paired by position: ids [1, 2] with amounts [50, 3] mean 50 of item 1 and 3 of
  // item 2. Unequal lengths would leave an id without an amount, or the reverse.
  if (d.IDItems.size() != d.ValueItems.size()) {
    error = "\"IDItems\" has " + std::to_string(d.IDItems.size()) + " entries and \"ValueItems\" " +
            std::to_string(d.ValueItems.size());
    return std::nullopt;
  }
  return d;
}

std::optional<ItemData_Desc> ItemData_Desc::FromJson(const nlohmann::ordered_json& j, std::string& error) {
  auto it = j.is_object() ? j.find("item") : j.end();
  if (!j.is_object() || it == j.end() || !it->is_array()) {
    error = "\"item\" is missing or not a list";
    return std::nullopt;
  }
  ItemData_Desc d;
  for (const auto& row : *it) {
    if (!row.is_object()) {
      // The rows accepted so far give the index of the failing one: after two good rows the
      // message says row 2, counted from 0.
      error = "row " + std::to_string(d.item.size()) + " is not an object";
      return std::nullopt;
    }
    Item item;
    // A missing member takes the default given here; one that is present with the wrong type
    // throws.
    item.name = row.value("name", "");
    item.desc = row.value("desc", "");
    item.value_buy = row.value("value_buy", 0);
    item.level_unlocked = row.value("level_unlocked", 0);
    d.item.push_back(std::move(item));
  }
  return d;
}

std::optional<RewardData> RewardData::FromJson(const nlohmann::ordered_json& j, std::string& error) {
  auto base = ItemData::FromJson(j, error);
  if (!base) return std::nullopt;
  RewardData d;
  // Copies the two lists into the base part of the new record; the members added by RewardData
  // keep their defaults until read below.
  static_cast<ItemData&>(d) = *base;
  // Optional: without it the weights stay empty, but a malformed list refuses the whole table.
  if (j.contains("ValueWeight") && !ReadInts(j, "ValueWeight", d.ValueWeight, error)) return std::nullopt;
  if (j.contains("TotalBonus")) {
    auto bonus = ItemData::FromJson(j["TotalBonus"], error);
    if (!bonus) return std::nullopt;
    d.TotalBonus = *bonus;
  }
  return d;
}

namespace Morvi::Vip {

std::optional<DailyRewardData> DailyRewardData::FromJson(const nlohmann::ordered_json& j, std::string& error) {
  auto it = j.is_object() ? j.find("DayReward") : j.end();
  if (!j.is_object() || it == j.end() || !it->is_array()) {
    error = "\"DayReward\" is missing or not a list";
    return std::nullopt;
  }
  DailyRewardData d;
  d.isReaded = j.value("isReaded", false);
  for (const auto& day : *it) {
    auto reward = ItemData::FromJson(day, error);
    if (!reward) {
      // Puts the position in front of the inner reason, so a fault in the fifth entry reads "day
      // 4: ...".
      error = "day " + std::to_string(d.DayReward.size()) + ": " + error;
      return std::nullopt;
    }
    d.DayReward.push_back(*reward);
  }
  // With 31 entries the highest index is 30, so a day number can be used directly as an index. A
  // list of 30 would end at index 29 and is refused.
  if (d.DayReward.size() < kMinimumDays) {
    error = "\"DayReward\" has " + std::to_string(d.DayReward.size()) + " days, at least " +
            std::to_string(kMinimumDays) + " are needed";
    return std::nullopt;
  }
  if (j.contains("TotalBonus")) {
    auto bonus = ItemData::FromJson(j["TotalBonus"], error);
    if (!bonus) return std::nullopt;
    d.TotalBonus = *bonus;
  }
  return d;
}

}  // namespace Morvi::Vip

std::optional<StarterPackData> StarterPackData::FromJson(const nlohmann::ordered_json& j, std::string& error) {
  auto base = ItemData::FromJson(j, error);
  if (!base) return std::nullopt;
  StarterPackData d;
  static_cast<ItemData&>(d) = *base;
  // ItemData::FromJson has already refused anything but an object, which value() needs, since it
  // throws on other JSON types.
  d.title = j.value("title", "");
  d.sale_percent = j.value("sale_percent", "");
  d.sku_purchase = j.value("sku_purchase", 0);
  d.sku_notsale = j.value("sku_notsale", 0);
  return d;
}
