#pragma once
// Granting the membership: the days join the membership task (extending a running one), and the
// membership day now due joins the user profile's list of daily rewards for the inbox. The
// membership popup and a purchase recovered at start-up both grant through here.
#include "kit/time/DateTime.h"

namespace VipMembership {

inline constexpr int kPrice1Day = 100;
inline constexpr int kPrice7Days = 300;

// False, with nothing changed, while the app clock does not know the time.
bool CanGrant();
// Grants `days` days; false (nothing changed) when the clock does not know the time.
bool Grant(int days);

}  // namespace VipMembership
