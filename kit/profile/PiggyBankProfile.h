#pragma once
// The piggy bank's stored values: whether the feature is unlocked, whether it may be opened for
// free, its capacity level (0 to 3) and the coins it holds. The capacity is 200 coins plus 50 a
// level; coins never go above the capacity nor below 0, and a level outside 0..3 is ignored.
#include <string>

#include "kit/profile/ProfileData.h"

class PiggyBankProfile {
 public:
  static constexpr int kMaxLevel = 3;
  static constexpr int kBaseCapacity = 200;
  static constexpr int kCapacityStep = 50;

  PiggyBankProfile() { piggyMaxCoin_ = Capacity(piggyLevel.Data()); }

  bool Unlocked() const { return unlocked.Data(); }
  void SetUnlocked(bool v) { unlocked.setValue(v); }
  bool FreeOpen() const { return freeOpen.Data(); }
  void SetFreeOpen(bool v) { freeOpen.setValue(v); }

  int PiggyLevel() const { return piggyLevel.Data(); }
  // Stores a level of 0 to 3 and recomputes the capacity; any other value changes nothing.
  void SetPiggyLevel(int level);
  int PiggyCoin() const { return piggyCoin.Data(); }
  // Stores the coins, clamped to 0 .. the capacity.
  void SetPiggyCoin(int coins);
  int PiggyMaxCoin() const { return piggyMaxCoin_; }
  // Coins over capacity, 0 to 1.
  float Rate() const;
  // "coins/capacity", for example "120/250".
  std::string ToString() const;

  static int Capacity(int level) { return kBaseCapacity + kCapacityStep * level; }

 private:
  BoolProfileData unlocked{"profile.piggybank.unlocked", false};
  BoolProfileData freeOpen{"profile.piggybank.freeopen", false};
  IntProfileData piggyLevel{"profile.piggybank.piglevel", 0};
  IntProfileData piggyCoin{"profile.piggybank.pigcoin", 0};
  int piggyMaxCoin_ = kBaseCapacity;
};
