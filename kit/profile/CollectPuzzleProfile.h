#pragma once
// The puzzle collection's stored values. The collection itself belongs to the retention
// features, which complete this record.
#include "kit/profile/ProfileData.h"

class CollectPuzzleProfile {
 public:
  BoolProfileData Unlock{"collect.puzzle.profile.unlock", false};
  BoolProfileData Enable{"collect.puzzle.profile.enable", false};
  BoolProfileData Claimed{"collect.puzzle.profile.claimed", false};
  IntProfileData TargetId{"collect.puzzle.textureid", 0};
  IntProfileData NewPuzzleUnlockId{"collect.puzzle.newpuzzleunlockid", -1};
  IntProfileData RewardId{"collect.puzzle.rewardid", -1};
  StringProfileData StrPuzzleMatrix{"collect.puzzle.strmatrix", ""};
  StringProfileData puzzleUnlocked{"collect.puzzle.puzzleunlocked", ""};
  StringProfileData levelsHasPuzzle{"collect.puzzle.levelshaspuzzle", ""};

  // Unlocks the next piece of the running picture after a won level. Needs the puzzle data of
  // the retention features; until they complete this record it changes nothing.
  void UnlockNewPuzzle() {}
};
