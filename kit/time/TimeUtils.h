#pragma once
// Seconds and milliseconds counted from 1 January 2015, 00:00 UTC, read from the device clock.
#include <cstdint>

#include "kit/time/DateTime.h"

class TimeUtils {
 public:
  static DateTime Epoch() { return DateTime::FromDate(2015, 1, 1); }
  static std::int32_t GetCurrentTimeInSecond();
  static std::int64_t GetCurrentTimeInMilisecond();
  static DateTime ToUtcDateTime(std::int64_t timeSecond);
  // From the epoch to the start (and to 12:00) of today's local date.
  static std::int32_t GetTodayMidnightTimeInSecond();
  static std::int32_t GetTodayNoonTimeInSecond();
  // midnight < seconds <= midnight + 86400.
  static bool IsToday(std::int64_t seconds);
};
