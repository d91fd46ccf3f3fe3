#pragma once
// The level-reward chest ("Popups/PopupLevelReward") of the oldest claimable level: its items in
// table order, one card each; the claim marks the chest claimed in the reward's commit.
#include "retention/chests/ChestPopup.h"

class PopupLevelReward : public ChestPopup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupLevelReward";
  int level = -1;

 protected:
  void Deal() override;
  bool Pay() override;
  RewardClaim ClaimTexts() const override;
};
