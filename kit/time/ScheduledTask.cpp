#include "kit/time/ScheduledTask.h"

#include "kit/time/TrueTime.h"

void ScheduledTask::Update(DateTime currentTime) {
  if (!nextCall) {
    TrueTime::Unschedule(this);
    return;
  }
  if (nextCall->time > currentTime) return;
  // The action may replace or clear the next call that holds it: run a copy.
  auto action = nextCall->action;
  if (action) action();
}

void ScheduledTask::SetNextCall(std::function<void()> action, DateTime time) {
  nextCall = NextCall{std::move(action), time};
}

void ScheduledTask::SetNextCall(std::function<void()> action, TimeSpan span) {
  SetNextCall(std::move(action), TrueTime::Now() + span);
}

void ScheduledTask::SetNextCall(std::function<void()> action, double seconds) {
  SetNextCall(std::move(action), TimeSpan::FromSeconds(seconds));
}
