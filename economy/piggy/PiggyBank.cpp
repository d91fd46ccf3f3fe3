/*
 * Pays out and empties the piggy bank's record. A free opening credits its coins here, while a
 * bought bank only has its level and coins updated, since its coins come from the store's purchase
 * credit.
 */
#include "economy/piggy/PiggyBank.h"

#include "flow/manager/GameManager.h"
#include "flow/services/RetentionService.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/PiggyBankProfile.h"

namespace PiggyBank {

namespace {
void Credit(int coins, const std::string& action, const std::string& location) {
  if (coins <= 0) return;
  if (GameManager* gm = GameManager::instance()) {
    gm->SaveItems(ItemID::coin, coins, action, location, {}, true);
  } else if (CurrentUser* user = CurrentUser::main()) {
    user->SetItem(ItemID::coin, user->Item(ItemID::coin) + coins);
    user->Save();
  }
}
}  // namespace

int NextFreeLevel(int level) {
  if (level < 1) level = 1;
  // Rounds up to a multiple of 100: level 1 gives 1 + 99 - 0 = 100, level 100 gives 100 + 99 - 99
  // = 100, and level 101 gives 200.
  return level + 99 - ((level - 1) % 100);
}

void RefreshFreeOpen(PiggyBankProfile& bank, int playerLevel) {
  if (playerLevel == NextFreeLevel(playerLevel)) bank.SetFreeOpen(bank.PiggyCoin() > 0);
}

int OpenFree(PiggyBankProfile& bank, const std::string& location) {
  // Read before the record is cleared, because both the credit and the return value need the
  // amount.
  const int coins = bank.PiggyCoin();
  if (!bank.FreeOpen() || coins <= 0) return 0;
  Credit(coins, "PiggyBankFreeOpen", location + "PiggyBankFreeOpen");
  bank.SetFreeOpen(false);
  bank.SetPiggyCoin(0);
  RetentionService::Get().OnPiggyBankOpened();
  return coins;
}

void AfterPurchase(PiggyBankProfile& bank) {
  bank.SetPiggyLevel(bank.PiggyLevel() + 1);
  bank.SetPiggyCoin(0);
  RetentionService::Get().OnPiggyBankOpened();
}

}  // namespace PiggyBank
