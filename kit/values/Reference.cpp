#include "kit/values/Reference.h"

#include <algorithm>
#include <cmath>

#include "kit/profile/CurrentUser.h"
#include "kit/time/TrueTime.h"
#include "kit/values/Wrap32.h"

int Reference::Get(const std::string& name) {
  CurrentUser* user = CurrentUser::main();
  if (name == "TimeIsKnown") return TrueTime::IsKnown() ? 1 : 0;
  if (!user) return 0;
  if (name == "ExtraLifes") return std::max(0, WrapSub(user->Item(ItemID::life), user->Item(ItemID::lifeslot)));
  if (name == "HasLife") return user->lifeSystem && user->lifeSystem->HasLife() ? 1 : 0;
  if (name == "UnlimitedLifesSpan")
    return user->lifeSystem ? std::max(0, int(std::ceil(user->lifeSystem->GetUnlimitedHours()))) : 0;
  return 0;
}

std::vector<std::string> Reference::Keys() { return {"ExtraLifes", "HasLife", "TimeIsKnown", "UnlimitedLifesSpan"}; }
