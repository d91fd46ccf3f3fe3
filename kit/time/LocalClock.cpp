/*
 * Reads the device clock directly instead of TrueTime::Now, so it works before the app clock has
 * its first reading and takes the zone offset afresh on every call.
 */
#include "kit/time/LocalClock.h"

#include <cstdio>
#include <string>

#include "kit/time/TrueTime.h"

DateTime LocalClock::Now() {
  const DateTime utc = TrueTime::DeviceUtcNow();
  return utc + DateTime::LocalOffset(utc);
}

std::int64_t LocalClock::NowSeconds() { return Now().ticks / TimeSpan::TicksPerSecond; }

std::string LocalClock::Countdown(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // Hours do not wrap at 24: 90,061 reads 25:01:01.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}
