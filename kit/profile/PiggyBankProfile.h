#pragma once
// The piggy bank's stored values. The piggy bank itself is the economy's; it completes this record.
#include "kit/profile/ProfileData.h"

class PiggyBankProfile {
 public:
  BoolProfileData unlocked{"profile.piggybank.unlocked", false};
  BoolProfileData freeOpen{"profile.piggybank.freeopen", false};
  IntProfileData piggyLevel{"profile.piggybank.piglevel", 0};
  IntProfileData piggyCoin{"profile.piggybank.pigcoin", 0};
};
