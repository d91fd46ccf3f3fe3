/*
 * Fills the chest popup with the lowest claimable level's items and pays them through the manager.
 * Deal has to come before Pay, because it picks the level.
 */
#include "retention/chests/PopupLevelReward.h"

#include "retention/chests/LevelRewardManager.h"

void PopupLevelReward::Deal() {
  LevelRewardManager& rewards = LevelRewardManager::instance();
  level = rewards.LevelHasGiftDone();
  // When the table has no such level, `use` is left alone.
  if (const LevelReward::Reward* r = rewards.GetReward(level)) use = r->itemData;
}

bool PopupLevelReward::Pay() { return LevelRewardManager::instance().Pay(level, dealt); }

RewardClaim PopupLevelReward::ClaimTexts() const {
  RewardClaim claim;
  claim.location = "LevelReward";
  claim.action = "PopupLevelReward";
  claim.livesTo = RewardClaim::LivesTo::Chest;
  return claim;
}
