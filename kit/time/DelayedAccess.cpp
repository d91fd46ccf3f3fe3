#include "kit/time/DelayedAccess.h"

#include <cmath>

DelayedAccess::DelayedAccess(float delaySeconds, bool fromThisMoment)
    : timeSpan(static_cast<long long>(std::nearbyint(double(delaySeconds) * 1000.0))) {
  if (fromThisMoment) ResetTimer();
}

bool DelayedAccess::GetAccess() {
  const auto now = Clock::now();
  if (now < nextTime) return false;
  nextTime = now + timeSpan;
  return true;
}

void DelayedAccess::ResetTimer() { nextTime = Clock::now() + timeSpan; }

void DelayedAccess::Break() { nextTime = Clock::time_point{}; }
