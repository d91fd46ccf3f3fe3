#pragma once
// The level-reward chests: certain levels carry a chest, which winning the level makes claimable.
// The contents are always read from the shipped table, so a corrected table reaches every player;
// the player's state of each chest (won, claimed) is kept apart from them in the ciphered store,
// by level. A copy of the table that an earlier version kept in the plain preferences under the
// table's path gives the states once, when no states are stored yet. An unreadable shipped table
// gives no chests, unreadable states none won, each with a log line.
#include <vector>

#include "kit/profile/ProfileData.h"
#include "retention/chests/LevelReward.h"

class LevelRewardManager {
 public:
  static constexpr const char* path = "LevelReward/Decrypt/LevelReward";
  static constexpr const char* kStatesKey = "com.tazlet.vrome.levelreward.states";

  LevelReward levelReward;

  static LevelRewardManager& instance();
  static void Drop();

  // Reads the shipped table and lays the stored states over it.
  void Load();
  // Stores the states of every chest.
  void Save();
  bool IsRewardLevel(int level) const;
  const LevelReward::Reward* GetReward(int level) const;
  // The win popup: the level passed so far; its chest becomes claimable.
  void AchieveReward(int level);
  // The claim: its chest becomes claimed (Save); false when it was not claimable.
  bool ClaimReward(int level);
  // Pays the dealt cards of the chest of `level` and marks it claimed, in one commit; false when
  // it is not claimable or the reward was refused.
  bool Pay(int level, const ItemData& dealt);
  // The lowest level whose chest is claimable, -1 when none is.
  int LevelHasGiftDone() const;
  // The next chest to reach: the first not won above the highest won or claimed; -1 when none.
  int LevelHasGift() const;
  std::vector<int> GetAchievedLevelIndexs() const;
  std::vector<int> GetClaimedLevelIndexs() const;
  void SetAchievedLevelIndexs(const std::vector<int>& levels);
  void SetClaimedLevelIndexs(const std::vector<int>& levels);
  void ResetAllLevelReward();
  bool IsAcheivedLevel(int level) const;
  int GetNotClaimedRewardCount() const;
  void ClaimAllReward();

 private:
  LevelReward::Reward* Find(int level);
  void SetStates(const std::vector<int>& levels, LevelReward::Reward::State state);
  StringProfileData states_{kStatesKey, ""};
};
