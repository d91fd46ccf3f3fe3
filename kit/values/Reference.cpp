/*
 * Answers named questions about the player from the current record and the app clock, afresh on
 * each call, with yes/no answers as 1 or 0.
 */
#include "kit/values/Reference.h"

#include <algorithm>
#include <cmath>

#include "kit/profile/CurrentUser.h"
#include "kit/time/LifeSystemTask.h"
#include "kit/time/TrueTime.h"
#include "kit/values/Wrap32.h"

int Reference::ItemCount(ItemID id) {
  CurrentUser* user = CurrentUser::main();
  return user ? user->Item(id) : 0;
}

int Reference::Get(const std::string& name) {
  CurrentUser* user = CurrentUser::main();
  // Clamped at zero: 7 lives with 5 slots give 2, while 3 lives with 5 slots give -2 and so 0.
  if (name == "ExtraLifes") return std::max(0, WrapSub(ItemCount(ItemID::life), ItemCount(ItemID::lifeslot)));
  if (name == "HasLife") return user && user->lifeSystem && user->lifeSystem->HasLife() ? 1 : 0;
  if (name == "TimeIsKnown") return TrueTime::IsKnown() ? 1 : 0;
  // Any started hour counts whole: 0.2 hours left reads 1.
  if (name == "UnlimitedLifesSpan")
    return user && user->lifeSystem ? std::max(0, int(std::ceil(user->lifeSystem->GetUnlimitedHours()))) : 0;
  return 0;
}

std::vector<std::string> Reference::Keys() { return {"ExtraLifes", "HasLife", "TimeIsKnown", "UnlimitedLifesSpan"}; }
