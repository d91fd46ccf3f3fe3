/*
 * Derives the capacity from the stored level and limits coins and fill by it.
 */
#include "kit/profile/PiggyBankProfile.h"

#include <algorithm>

void PiggyBankProfile::SetPiggyLevel(int level) {
  if (level < 0 || level > kMaxLevel) return;
  piggyLevel.setValue(level);
  // Level 2 gives 200 + 50 * 2 = 300; SetPiggyCoin clamps to this value, so set the level first.
  piggyMaxCoin_ = Capacity(level);
}

void PiggyBankProfile::SetPiggyCoin(int coins) { piggyCoin.setValue(std::clamp(coins, 0, piggyMaxCoin_)); }

float PiggyBankProfile::Rate() const {
  if (piggyMaxCoin_ <= 0) return 0;
  return std::clamp(float(PiggyCoin()) / float(piggyMaxCoin_), 0.f, 1.f);
}

std::string PiggyBankProfile::ToString() const {
  return std::to_string(PiggyCoin()) + "/" + std::to_string(piggyMaxCoin_);
}
