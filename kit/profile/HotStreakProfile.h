#pragma once
// The win streak's stored values and its counter. The streak periods (unlock, start, end, type
// draws) belong to the retention features, which complete this record.
#include "kit/profile/ProfileData.h"

class HotStreakProfile {
 public:
  enum class Type : int { None = 0, ContinuousWins = 1, ContinuousLoss = 2 };

  bool Enable() const { return _enable.Data(); }
  int WinStreak() const { return _winStreak.Data(); }
  // While a period runs: a larger value is stored; any other value drops the counter one level
  // (to the threshold of the level below, 0 below the first). Nothing happens while none runs.
  void SetWinStreak(int value);
  // The highest level whose threshold the counter reaches (0, 1 or 2); -1 while no period runs or
  // below the first threshold.
  int GetLevel() const;

  BoolProfileData _unlock{"com.tazlet.vrome.hotstreak.unlock", false};
  LongProfileData _time{"com.tazlet.vrome.hotstreak.time", 0};
  LongProfileData _timeReset{"com.tazlet.vrome.hotstreak.timereset", 0};
  BoolProfileData _enable{"com.tazlet.vrome.hotstreak.enable", false};
  IntProfileData _winStreak{"com.tazlet.vrome.hotstreak.winstreak", 0};
  IntProfileData _typeId{"com.tazlet.vrome.hotstreak.typeid", 0};
};
