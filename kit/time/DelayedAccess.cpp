/*
 * A closed gate is a nextTime still ahead of the chosen clock; granting, resetting and breaking
 * just move that field.
 */
#include "kit/time/DelayedAccess.h"

#include <cmath>

#include "engine/Time.h"

DelayedAccess::DelayedAccess(float delaySeconds, bool fromThisMoment, Source source_)
    : timeSpan(static_cast<long long>(std::nearbyint(double(delaySeconds) * 1000.0))), source(source_) {
  if (fromThisMoment) ResetTimer();
}

DelayedAccess::Clock::time_point DelayedAccess::Now() const {
  if (source == Source::wallClock) return Clock::now();
  const auto sinceStart = std::chrono::duration<double>(engine::Time::unscaledTime);
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(sinceStart));
}

bool DelayedAccess::GetAccess() {
  const auto now = Now();
  if (now < nextTime) return false;
  // The new span counts from this grant, not from the old due time, so a late call earns no extra
  // grants.
  nextTime = now + timeSpan;
  return true;
}

void DelayedAccess::ResetTimer() { nextTime = Now() + timeSpan; }

void DelayedAccess::Break() { nextTime = Clock::time_point{}; }
