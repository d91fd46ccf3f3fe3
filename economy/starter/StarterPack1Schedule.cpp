/*
 * Counts one offer down to a stored end time. Create() sets or resumes that end, OnUpdate()
 * recomputes the time left when the clock's second changes, and running out marks the offer as
 * ended and can let the manager start another.
 */
#include "economy/starter/StarterPack1Schedule.h"

#include <algorithm>

#include "economy/starter/StarterPackManager.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/LifeSystemTask.h"
#include "kit/time/TrueTime.h"

StarterPack1Schedule::StarterPack1Schedule(int id, StarterPackManager* manager)
    : ID(id), manager_(manager), timeResetProfile("starterpack_timeleft_id" + std::to_string(id), 0) {}

DateTime StarterPack1Schedule::Now() { return TrueTime::IsKnown() ? TrueTime::Now() : DateTime::Now(); }

void StarterPack1Schedule::Create(DateTime now) {
  const std::int64_t secs = Seconds(now);
  // A new offer (stored end 0) or one whose end passed while the game was away: three days anew.
  if (secs >= TimeReset()) SetTimeReset(secs + Time_Left);
  // OnCalculatorTime() measures from _old, so it has to be set first.
  _old = now;
  OnCalculatorTime(now);
  if (ProfileManager::userProfile && ID >= 0 && ID < 3) {
    StarterPackProfile& p = ProfileManager::userProfile->Starters[size_t(ID)];
    // An offer that ran out during the recomputation above stays ended.
    if (!p.isEndScheduleShow.Data()) p.isShow.setValue(true);
    p.isStartScheduleShow.setValue(true);
  }
  isInit = true;
}

void StarterPack1Schedule::OnUpdate(DateTime now) {
  if (!isInit || Seconds(now) == Seconds(_old)) return;
  _old = now;
  OnCalculatorTime(now);
}

void StarterPack1Schedule::OnCalculatorTime(DateTime now) {
  remaining_ = TimeReset() - Seconds(_old);
  if (remaining_ <= 0) {
    remaining_ = 0;
    SetTimeReset(Seconds(now) + Time_Left);
    if (ProfileManager::userProfile && ID >= 0 && ID < 3) {
      StarterPackProfile& p = ProfileManager::userProfile->Starters[size_t(ID)];
      // These flags must change before OnActive(), which would otherwise take this pack for the
      // running offer and start no other.
      p.isShow.setValue(false);
      p.isEndScheduleShow.setValue(true);
    }
    strTimeReset = CurrentUser::LifeSystemTask::FormatSpan({});
    if ((ID == 0 || ID == 1) && manager_) manager_->OnActive();
    return;
  }
  strTimeReset = CurrentUser::LifeSystemTask::FormatSpan(TimeSpan::FromTicks(remaining_ * TimeSpan::TicksPerSecond));
}
