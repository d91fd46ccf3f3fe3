#pragma once
// The full star chest ("Popups/PopupStarChest"): two different boosters drawn from the seven and
// 8 coins; the claim takes `starRequire` stars out of the chest in the reward's commit (stars
// beyond stay in the chest).
#include "retention/chests/ChestPopup.h"

class PopupStarChest : public ChestPopup {
 public:
  static constexpr const char* kTemplate = "Popups/PopupStarChest";
  static constexpr int kCoins = 8;

  // The chest's contents: two boosters that differ, then 8 coins.
  static ItemData Contents();

 protected:
  void Deal() override { use = Contents(); }
  bool Pay() override;
  RewardClaim ClaimTexts() const override;
};
