#pragma once
// The level-reward table ("LevelReward/Decrypt/LevelReward"): the levels that carry a chest, in
// table order, each with its contents and the player's state of it. Its JSON form:
// {"rewards":[{"level":5,"itemData":{"IDItems":[0],"ValueItems":[50]},"state":0}]}, members in
// this order without extra spaces.
#include <optional>
#include <string>
#include <vector>

#include "flow/data/ItemData.h"

class LevelReward {
 public:
  struct Reward {
    enum class State { NotAchieve = 0, Achieve = 1, Claimed = 2 };
    int level = 0;
    ItemData itemData;
    State state = State::NotAchieve;
  };

  std::vector<Reward> rewards;

  // Reads the JSON form; an error text when it does not parse or a reward is malformed (an item
  // id twice in one reward among them).
  static std::optional<LevelReward> FromJson(const std::string& text, std::string& error);
  std::string ToJson() const;
};

const char* ToString(LevelReward::Reward::State state);
