#pragma once
// One step of a daily quest, or one tier of an achievement: its reward (item ids with amounts),
// the progress it needs, the texts that name it (positions of the language table with their
// arguments) and its stored state and progress (ciphered profile values).
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "flow/data/ItemData.h"
#include "kit/profile/ProfileData.h"

namespace Morvi::Quest {

// COMPLETE: reward claimed; DOING: in progress; DONE: goal reached, reward not yet claimed.
enum class EQuest { COMPLETE = 0, DOING = 1, DONE = 2 };

class Child : public ItemData {
 public:
  int ScoreRequire = 0;
  std::string nameIconFormResource;
  int IDDesc = 0;
  int IDTitle = 0;
  std::vector<std::string> ValueDesc;
  std::vector<std::string> ValueTitle;
  std::unique_ptr<IntProfileData> StateProfile;
  std::unique_ptr<IntProfileData> ScoredProfile;

  // DOING until the profile values are made.
  EQuest State() const;
  void SetState(EQuest state);
  int Scored() const;
  void SetScored(int scored);

  // Reads one step object; an error text when a member has the wrong kind or the reward lists
  // differ in length. Missing numbers read as 0, missing texts as empty.
  static std::optional<Child> FromJson(const nlohmann::ordered_json& j, std::string& error);

  // Makes the state and progress values of step `step` of record `record` under `prefix`
  // ("DailyQuest", "Achievement"), moving a plain preference of the same key into each once.
  void LoadProfile(const std::string& prefix, int record, int step);
  static std::string StateKey(const std::string& prefix, int record, int step);
  static std::string ProgressKey(const std::string& prefix, int record, int step);
};

// Makes a ciphered int under `key`; a plain preference of the same key text is moved into it
// once (read with `defaultValue`) and deleted.
std::unique_ptr<IntProfileData> MigratedInt(const std::string& key, int defaultValue);

}  // namespace Morvi::Quest
