#pragma once
// The achievements: twelve long-running goals with tiers, each keeping one cumulative score.
// The end-of-level report, the daily-quest claims and the piggy bank feed them through the hooks
// below; when a score meets the current tier's requirement the tier turns DONE and queues a
// banner; claiming it pays every reward entry, turns it COMPLETE and checks the next tier at once.
//
// Below the unlock level of "Achievement" every hook is ignored and nothing is claimable. Hooks
// that come before the records are loaded are kept and run once they are.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "retention/achievements/Achievement.h"

namespace engine {
class Component;
}

class AchievementManager {
 public:
  using ETypeAchievement = Morvi::Quest::ETypeAchievement;
  using Achievement = Morvi::Quest::Achievement;
  using EQuest = Morvi::Quest::EQuest;
  using Callback = std::function<void()>;

  static constexpr int kMaxAchievement = 12;
  static constexpr const char* saveLevelFail = "level.fail.";

  static AchievementManager& Instance();
  static void Drop();

  // In load order 0..11 until OnSort sorts it for display.
  std::vector<Achievement> achievements;
  bool isInit = false;

  // Loads the records once, one a frame as a routine on `host` (at once without one). A record
  // that is missing or does not read is left out, with one log line.
  void Load(engine::Component* host);
  static bool isFeatureLocked();

  void Add(ETypeAchievement typeQuest, int value, Callback callbackComplete = {});
  // The current tier of every achievement of the kind completes when its requirement is above
  // `value` (a win in fewer moves than asked).
  void CompareWithRequireScore(ETypeAchievement typeQuest, int value, Callback callbackComplete = {});
  void OnAchievementLevel(int level, Callback callbackComplete = {});
  // One loss of `level`: its counter grows by one, whatever the number of such achievements.
  void FailSameLevel(int level, Callback callbackComplete = {});
  // True when this call turned the current tier DONE (and queued its banner).
  bool CheckAchievement(Achievement& achievement);
  // DONE first, then DOING, then COMPLETE, by the state of each current tier.
  void OnSort();
  int TotalQuestComplete();
  // Claims the current tier when DONE: every reward entry, COMPLETE, then the next tier is
  // checked. False (nothing done) otherwise.
  bool Claim(Achievement& achievement, const std::string& action, const std::string& location);
  // The achievement of record number `n`, or null.
  Achievement* ByNumber(int n);

 private:
  AchievementManager() = default;
  engine::Routine LoadRoutine();
  void LoadRecord(int n);
  void FinishLoad();
  template <class F>
  void ForKind(ETypeAchievement kind, const Callback& cb, F&& change);

  enum class Hook { Add, Compare, Level, Fail };
  struct Pending {
    Hook hook;
    ETypeAchievement type;
    int value;
  };
  std::vector<Pending> pending_;
  bool loadStarted_ = false;
};
