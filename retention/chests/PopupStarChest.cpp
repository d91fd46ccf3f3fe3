/*
 * Draws the star chest's contents and passes the claim to StarChestManager, which takes the stars
 * out.
 */
#include "retention/chests/PopupStarChest.h"

#include <algorithm>
#include <vector>

#include "engine/Random.h"
#include "retention/chests/StarChestManager.h"

ItemData PopupStarChest::Contents() {
  std::vector<ItemID> boosters = {
      ItemID::RocketStartBooster,    ItemID::BombStartBooster,   ItemID::LightningBombStartBooster, ItemID::BreakNChips,
      ItemID::BreakCrossLineBooster, ItemID::BreakSquareBooster, ItemID::RandomPaintBooster};
  ItemData contents;
  for (int k = 0; k < 2; ++k) {
    // The upper bound has to be exclusive, because i indexes the list.
    const int i = engine::Random::Range(0, int(boosters.size()));
    contents.Add(boosters[size_t(i)], 1);
    // Removing the drawn booster keeps the second draw, now from six, from repeating it.
    boosters.erase(boosters.begin() + i);
  }
  contents.Add(ItemID::coin, kCoins);
  return contents;
}

bool PopupStarChest::Pay() { return StarChestManager::Instance().Pay(dealt); }

RewardClaim PopupStarChest::ClaimTexts() const {
  // The same texts and lives target as in StarChestManager::Pay, without the items.
  RewardClaim claim;
  claim.location = "StarChest";
  claim.action = "PopupStarChest";
  claim.livesTo = RewardClaim::LivesTo::Chest;
  return claim;
}
