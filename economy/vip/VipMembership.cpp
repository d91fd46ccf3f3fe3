/*
 * Extends the membership schedule first; only when that succeeds are the daily reward recorded and
 * the inbox told.
 */
#include "economy/vip/VipMembership.h"

#include <string>

#include "flow/services/InboxService.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/VipTimeSchedule.h"

namespace VipMembership {

bool CanGrant() { return CurrentUser::main() && VipTimeSchedule::CanGrant(); }

bool Grant(int days) {
  CurrentUser* user = CurrentUser::main();
  if (!user || !user->vipTimeSchedule->GetVip(TimeSpan::FromDays(days))) return false;
  // DayCounter is read after GetVip, so it reflects the extended membership. Without a profile the
  // grant still counts.
  if (ProfileManager::userProfile)
    ProfileManager::userProfile->AddVipRewardDaily(std::to_string(user->vipTimeSchedule->DayCounter()));
  InboxService::Get().VipRewardsAdded();
  return true;
}

}  // namespace VipMembership
