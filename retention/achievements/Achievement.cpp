/*
 * Holds one achievement's rules: which tier is current, how far the score has come, and how a
 * record is read and tied to its saved values. FromJson builds the object without saved progress,
 * and LoadProfile must follow before scores are kept.
 */
#include "retention/achievements/Achievement.h"

#include <algorithm>

#include "retention/quests/DailyQuest.h"

namespace Morvi::Quest {

// Searches again on each call and stores the index, so levelAchievement() is current only after a
// call to child(). There must be at least one tier, which FromJson ensures.
Child& Achievement::child() {
  levelAchievement_ = int(childs.size()) - 1;
  for (size_t i = 0; i < childs.size(); ++i)
    if (childs[i].State() != EQuest::COMPLETE) {
      levelAchievement_ = int(i);
      break;
    }
  return childs[size_t(levelAchievement_)];
}

int Achievement::ScoredAchievement() const { return ScoredAchievementProfile ? ScoredAchievementProfile->Data() : 0; }

void Achievement::SetScoredAchievement(int score) {
  if (ScoredAchievementProfile) ScoredAchievementProfile->setValue(score);
}

// With a requirement of 40, a score of 30 gives 0.75 and 50 gives 1. A requirement of zero or less
// counts as reached and avoids the division.
float Achievement::ProgressDoing() {
  const int require = child().ScoreRequire;
  if (require <= 0) return 1.f;
  return std::clamp(float(ScoredAchievement()) / float(require), 0.f, 1.f);
}

std::string Achievement::ProgressDoingString() {
  return std::to_string(ScoredAchievement()) + "/" + std::to_string(child().ScoreRequire);
}

std::optional<Achievement> Achievement::FromJson(const nlohmann::ordered_json& j, std::string& error) {
  if (!j.is_object()) {
    error = "the record is not an object";
    return std::nullopt;
  }
  Achievement a;
  for (auto [name, field] : {std::pair{"Type", &a.Type}, std::pair{"TypeGo", &a.TypeGo}}) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) {
      error = std::string("\"") + name + "\" is missing or not a whole number";
      return std::nullopt;
    }
    *field = it->get<int>();
  }
  if (!ReadSteps(j, a.childs, error)) return std::nullopt;
  if (a.childs.empty()) {
    error = "it has no tier";
    return std::nullopt;
  }
  return a;
}

std::string Achievement::ScoreKey(int n) { return "Morvi.Achievement.PathSaveProgress." + std::to_string(n); }

// The number becomes part of the saved keys, so it must be the record's own number and not its
// place in a list.
void Achievement::LoadProfile(int n) {
  NumberID = n;
  for (size_t i = 0; i < childs.size(); ++i) childs[i].LoadProfile("Achievement", n, int(i));
  ScoredAchievementProfile = MigratedInt(ScoreKey(n), 0);
}

}  // namespace Morvi::Quest
