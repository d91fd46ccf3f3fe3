#pragma once
// The win streak: a timed event of 12-hour periods on the device clock. A period is switched on
// by recent results (which ones depends on the type drawn for the rest: two wins in a row, three
// losses in a row, or nothing); while it runs every win raises the counter, whose level (1, 3 and
// 6 wins) decides the free start boosters, and a loss drops it one level. The feature opens once
// (Unlock) and then never closes; every value is stored in the ciphered profile.
#include <cstdint>

#include "kit/profile/ProfileData.h"

class HotStreakProfile {
 public:
  enum class Type : int { None = 0, ContinuousWins = 1, ContinuousLoss = 2 };

  HotStreakProfile();

  bool Unlock() const { return _unlock.Data(); }
  // Opening the feature starts a period at once and draws the wins-in-a-row type for later rests.
  void SetUnlock(bool value);
  bool Enable() const { return _enable.Data(); }
  // true: a period starts now with counter 0; false: the period ends and a new type is drawn.
  void SetEnable(bool value);
  std::int64_t Time() const { return _time.Data(); }
  void SetTime(std::int64_t seconds) { _time.setValue(seconds); }
  std::int64_t TimeReset() const { return _timeReset.Data(); }
  void SetTimeReset(std::int64_t seconds) { _timeReset.setValue(seconds); }
  int TypeId() const { return _typeId.Data(); }
  void SetTypeId(int value);
  Type type() const { return type_; }

  int WinStreak() const { return _winStreak.Data(); }
  // While a period runs: a larger value is stored; any other value drops the counter one level
  // (to the threshold of the level below, 0 below the first). Nothing happens while none runs.
  void SetWinStreak(int value);
  // The next type draw in 12 hours, and a new type (each with chance 1/3).
  void Reset();
  // The highest level whose threshold the counter reaches (0, 1 or 2); -1 while no period runs or
  // below the first threshold.
  int GetLevel() const;
  // The streak bar's fill, 0 to 1, in three equal parts, one per level.
  float GetRate() const;

  // The step of every wall-clock second while the feature is open: a period whose end has passed
  // ends; in a rest whose draw time has passed, a new type is drawn.
  void OnSecond(std::int64_t nowSeconds);
  // A result in a row, as the game counts them this run: `winsInARow` after a win, `lossesInARow`
  // after a loss. Starts a period when the rest's type asks for it.
  void OnWinsInARow(int winsInARow);
  void OnLossesInARow(int lossesInARow);
  // Seconds left of the running period (0 when none runs).
  std::int64_t SecondsLeft(std::int64_t nowSeconds) const;

  BoolProfileData _unlock{"com.tazlet.vrome.hotstreak.unlock", false};
  LongProfileData _time{"com.tazlet.vrome.hotstreak.time", 0};
  LongProfileData _timeReset{"com.tazlet.vrome.hotstreak.timereset", 0};
  BoolProfileData _enable{"com.tazlet.vrome.hotstreak.enable", false};
  IntProfileData _winStreak{"com.tazlet.vrome.hotstreak.winstreak", 0};
  IntProfileData _typeId{"com.tazlet.vrome.hotstreak.typeid", 0};

 private:
  Type type_ = Type::None;
};
