#pragma once
// What the piggy bank does with its record: the next level at which it opens for free, the free
// opening (it pays what it holds, through the game manager's item grant) and a bought bank (the
// store pays its full capacity; the bank grows by a level).
#include <string>

class PiggyBankProfile;

namespace PiggyBank {

// The level itself when it is a multiple of 100, else the next multiple of 100 (levels from 1).
int NextFreeLevel(int level);
// At a level that is a multiple of 100 the free opening is allowed while the bank holds coins;
// at other levels the flag stays as it is.
void RefreshFreeOpen(PiggyBankProfile& bank, int playerLevel);
// Pays the bank's coins and empties it; the free flag goes. Returns the coins paid (0 when the
// bank was not open for free or empty, which pays nothing).
int OpenFree(PiggyBankProfile& bank, const std::string& location);
// A bought bank (its full capacity is the purchase's coins): it grows a level (at most 3) and
// empties.
void AfterPurchase(PiggyBankProfile& bank);

}  // namespace PiggyBank
