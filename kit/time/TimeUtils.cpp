/*
 * Subtracts the epoch from a device reading and cuts the ticks to whole units; the current time is
 * taken in UTC, midnight and noon from the local date.
 */
#include "kit/time/TimeUtils.h"

std::int32_t TimeUtils::GetCurrentTimeInSecond() {
  // A signed 32-bit count of seconds lasts about 68 years from the epoch, into 2083.
  return std::int32_t((DateTime::UtcNow() - Epoch()).ticks / TimeSpan::TicksPerSecond);
}

std::int64_t TimeUtils::GetCurrentTimeInMilisecond() {
  return (DateTime::UtcNow() - Epoch()).ticks / TimeSpan::TicksPerMillisecond;
}

DateTime TimeUtils::ToUtcDateTime(std::int64_t timeSecond) {
  return Epoch() + TimeSpan::FromTicks(timeSecond * TimeSpan::TicksPerSecond);
}

std::int32_t TimeUtils::GetTodayMidnightTimeInSecond() {
  return std::int32_t((DateTime::Now().Date() - Epoch()).ticks / TimeSpan::TicksPerSecond);
}

std::int32_t TimeUtils::GetTodayNoonTimeInSecond() { return GetTodayMidnightTimeInSecond() + 12 * 3600; }

bool TimeUtils::IsToday(std::int64_t seconds) {
  const std::int64_t midnight = GetTodayMidnightTimeInSecond();
  return midnight < seconds && seconds <= midnight + 86400;
}
