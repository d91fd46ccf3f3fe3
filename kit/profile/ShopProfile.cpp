/*
 * Reads and sets the coin shop's per-pack flags by position, and starts the starter offer's
 * lifetime when it is unlocked.
 */
#include "kit/profile/ShopProfile.h"

#include "kit/GameConfig.h"

void ShopProfile::SetUnlockStarterPack(bool unlock, std::int64_t nowSeconds) {
  unlockStarterPack.setValue(unlock);
  // Passing false leaves the stored end time as it was; each unlock counts a new one from
  // nowSeconds.
  if (unlock) starterPackLifeTime.setValue(nowSeconds + GameConfig::StarterPackLifeTime);
}

bool ShopProfile::GetStarterPackBuy(int position) const {
  // The sign is tested before the cast, as -1 would become a huge size_t. With three entries,
  // position 3 reads false.
  return position >= 0 && size_t(position) < starterPackBuys.size() && starterPackBuys[size_t(position)].Data();
}

void ShopProfile::SetStarterPackBuy(int position) {
  if (position >= 0 && size_t(position) < starterPackBuys.size()) starterPackBuys[size_t(position)].setValue(true);
}

bool ShopProfile::GetFirstBuyGoldPack(int position) const {
  return position >= 0 && size_t(position) < firstBuyGoldPacks.size() && firstBuyGoldPacks[size_t(position)].Data();
}

void ShopProfile::SetFirstBuyGoldPack(int position) {
  if (position >= 0 && size_t(position) < firstBuyGoldPacks.size()) firstBuyGoldPacks[size_t(position)].setValue(true);
}
