/*
 * Sells a refill for coins, refuelling only after a confirmed spend.
 */
#include "economy/lives/LifeRefill.h"

#include "flow/manager/GameManager.h"
#include "kit/profile/CurrentUser.h"
#include "kit/time/LifeSystemTask.h"

bool LifeRefill::Buy(int price, const std::string& action, const std::string& location, bool showFx) {
  CurrentUser* user = CurrentUser::main();
  GameManager* gm = GameManager::instance();
  if (!user || !gm || user->Item(ItemID::coin) < price) return false;
  bool spent = false;
  // The callback writes to a local by reference, and the result is read right after, so SaveItems
  // must call back before it returns.
  gm->SaveItems(
      ItemID::coin, -price, action, location, [&spent](bool ok) { spent = ok; }, showFx, ItemID::life);
  if (spent) user->lifeSystem->Refuel();
  return spent;
}
