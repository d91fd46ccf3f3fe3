#pragma once
// One daily-quest record: what it counts (its kind and the item that counts) and its steps; step
// i is the goal and reward of the quest when it stands in slot i (EASY, NORMAL, HARD).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "retention/quests/Child.h"

namespace Morvi::Quest {

enum class ETypeDailyQuest {
  MATCH_XVALUE_YCOLOR_CANDIES = 0,
  CREATE_XVALUE_YITEMS_CANDIES = 1,
  CLEAR_XVALUE_YITEMS_OBJECTS = 2,
  COLLECT_X_STARS = 3
};

class DailyQuest {
 public:
  int TypeQuest = 0;
  int SpecialType = 0;  // the ItemID that counts; 38 (STAR) for stars
  int Type = 0;         // read and kept
  std::vector<Child> childs;

  // Reads one record; an error text when it is not an object, a member has the wrong kind or it
  // has fewer than `minSteps` steps.
  static std::optional<DailyQuest> FromJson(const nlohmann::ordered_json& j, size_t minSteps, std::string& error);
};

// Reads "childs" of a record into `out`.
bool ReadSteps(const nlohmann::ordered_json& j, std::vector<Child>& out, std::string& error);

}  // namespace Morvi::Quest
