#pragma once
// One achievement: its kind, where its row's Go button leads, its tiers of rising requirement and
// its one cumulative score (a ciphered profile value). The current tier is the first one whose
// reward is not claimed; when every tier is claimed the last one stays current.
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "kit/profile/ProfileData.h"
#include "retention/quests/Child.h"

namespace Morvi::Quest {

enum class ETypeAchievement {
  COMPLETE_LEVEL = 0,
  SCORE = 1,
  STAR = 2,
  FAIL_SAME_LEVEL = 3,
  COMPLETE_DAILYQUEST = 4,
  ADS_REWARDED = 5,
  SEND_KEY = 6,
  RECEIVE_KEY = 7,
  SEND_LIVE = 8,
  RECEIVE_LIVE = 9,
  BOOSTER = 10,
  COMPLETE_LEVEL_IN_LAST_MOVE = 11,
  OPEN_PIGGY_BANK = 12,
  COMPLETE_LEVEL_LESS_THAN = 13,
  TOP_LEADERBOARD_STAR_CHALLANGE = 14,
  SOLO_TRAVELER = 15
};

class Achievement {
 public:
  int Type = 0;
  int TypeGo = 0;
  std::vector<Child> childs;
  int NumberID = 0;
  std::unique_ptr<IntProfileData> ScoredAchievementProfile;

  int levelAchievement() const { return levelAchievement_; }
  // The current tier (and its index into levelAchievement).
  Child& child();
  int ScoredAchievement() const;
  void SetScoredAchievement(int score);
  // The score over the current tier's requirement, clamped to 0..1; and as "score/requirement".
  float ProgressDoing();
  std::string ProgressDoingString();

  // Reads one record (at least one tier); an error text otherwise.
  static std::optional<Achievement> FromJson(const nlohmann::ordered_json& j, std::string& error);
  // Number `n`: the tiers' state and progress values and the score value, each taking over a plain
  // preference of its key once.
  void LoadProfile(int n);
  static std::string ScoreKey(int n);

 private:
  int levelAchievement_ = 0;
};

}  // namespace Morvi::Quest
