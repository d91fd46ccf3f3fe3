/*
 * Converts the level-reward table between JSON text and its in-memory list. Reading is all or
 * nothing: the first malformed reward ends it with an error text and no table, so a caller never
 * gets half of one. Writing goes through ordered objects, so members come out in the order they
 * are put in.
 */
#include "retention/chests/LevelReward.h"

#include <nlohmann/json.hpp>
#include <set>

const char* ToString(LevelReward::Reward::State state) {
  switch (state) {
    case LevelReward::Reward::State::NotAchieve:
      return "NotAchieve";
    case LevelReward::Reward::State::Achieve:
      return "Achieve";
    case LevelReward::Reward::State::Claimed:
      return "Claimed";
  }
  return "NotAchieve";
}

std::optional<LevelReward> LevelReward::FromJson(const std::string& text, std::string& error) {
  // With exceptions turned off, bad text gives a discarded value, which the check below has to
  // catch.
  const nlohmann::ordered_json j = nlohmann::ordered_json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("rewards") || !j["rewards"].is_array()) {
    error = "not an object with a list \"rewards\"";
    return std::nullopt;
  }
  LevelReward table;
  for (const auto& r : j["rewards"]) {
    if (!r.is_object() || !r.contains("level") || !r["level"].is_number_integer() || !r.contains("itemData")) {
      error = "a reward without its level or items";
      return std::nullopt;
    }
    Reward reward;
    reward.level = r["level"].get<int>();
    std::optional<ItemData> items = ItemData::FromJson(r["itemData"], error);
    if (!items) return std::nullopt;
    // A set drops repeats, so a smaller size betrays one: ids 3, 3, 5 make a set of 2 against a
    // list of 3.
    std::set<int> ids(items->IDItems.begin(), items->IDItems.end());
    if (ids.size() != items->IDItems.size()) {
      error = "the reward of level " + std::to_string(reward.level) + " names an item twice";
      return std::nullopt;
    }
    reward.itemData = *items;
    // Unlike a bad level, a bad state does not reject the reward: a missing or non-integer one
    // counts as 0, and a number such as 7 becomes NotAchieve.
    const int state = r.contains("state") && r["state"].is_number_integer() ? r["state"].get<int>() : 0;
    reward.state = state >= 0 && state <= 2 ? Reward::State(state) : Reward::State::NotAchieve;
    table.rewards.push_back(std::move(reward));
  }
  return table;
}

std::string LevelReward::ToJson() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Reward& r : rewards) {
    nlohmann::ordered_json e;
    e["level"] = r.level;
    e["itemData"] = {{"IDItems", r.itemData.IDItems}, {"ValueItems", r.itemData.ValueItems}};
    e["state"] = int(r.state);
    list.push_back(std::move(e));
  }
  nlohmann::ordered_json j;
  j["rewards"] = std::move(list);
  return j.dump();
}
