/*
 * Converts between calendar dates, the system clock and a count of 100-nanosecond ticks that
 * starts at 1 January of the year 1. The calendar work is done by std::chrono, which counts days
 * from 1970, so kEpochDays is added or subtracted at each crossing. Local time is UTC with the
 * zone's offset added to the ticks.
 */
#include "kit/time/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

namespace chr = std::chrono;

// Days from 1 January of the year 1 to 1 January 1970.
constexpr std::int64_t kEpochDays = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

TimeSpan Scaled(double value, std::int64_t ticksPerUnit) {
  // Rounds to the nearest tick, halves away from zero: FromSeconds(0.5) gives 5,000,000 ticks.
  return TimeSpan{static_cast<std::int64_t>(std::llround(value * double(ticksPerUnit)))};
}

chr::year_month_day Civil(std::int64_t ticks) {
  // Whole-day division discards the time of day before the shift to days from 1970.
  const std::int64_t days = ticks / TimeSpan::TicksPerDay - kEpochDays;
  return chr::year_month_day{chr::sys_days{chr::days{days}}};
}

}  // namespace

TimeSpan TimeSpan::FromMilliseconds(double ms) { return Scaled(ms, TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double seconds) { return Scaled(seconds, TicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return Scaled(minutes, TicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return Scaled(hours, TicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return Scaled(days, TicksPerDay); }

DateTime DateTime::FromDate(int year, int month, int day, int hour, int minute, int second) {
  // The month must be 1 to 12. A day past the month's end carries over: 30 February 2023 becomes 2
  // March.
  const chr::sys_days d{chr::year{year} / chr::month{unsigned(month)} / chr::day{unsigned(day)}};
  const std::int64_t days = d.time_since_epoch().count() + kEpochDays;
  return DateTime{days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                  second * TimeSpan::TicksPerSecond};
}

DateTime DateTime::UtcNow() {
  const auto since = chr::duration_cast<chr::nanoseconds>(chr::system_clock::now().time_since_epoch()).count();
  // One tick is 100 nanoseconds, hence the division.
  return DateTime{UnixEpochTicks + since / 100};
}

TimeSpan DateTime::LocalOffset(DateTime utc) {
  const std::time_t seconds = static_cast<std::time_t>((utc.ticks - UnixEpochTicks) / TimeSpan::TicksPerSecond);
  std::tm local{};
  // When the conversion fails the offset is a default TimeSpan, not an error.
  if (!localtime_r(&seconds, &local)) return {};
  // tm_gmtoff is in seconds east of UTC and includes daylight saving in force at that instant.
  return TimeSpan{std::int64_t(local.tm_gmtoff) * TimeSpan::TicksPerSecond};
}

DateTime DateTime::Now() {
  // The clock is read once, so the offset belongs to the same instant it is added to.
  const DateTime utc = UtcNow();
  return utc + LocalOffset(utc);
}

int DateTime::Year() const { return int(Civil(ticks).year()); }
int DateTime::Month() const { return int(unsigned(Civil(ticks).month())); }
int DateTime::Day() const { return int(unsigned(Civil(ticks).day())); }

int DateTime::DayOfYear() const {
  const auto ymd = Civil(ticks);
  const chr::sys_days first{ymd.year() / chr::January / 1};
  // The difference is 0 on 1 January, hence the + 1; 1 March of a leap year gives 60 + 1 = 61.
  return int((chr::sys_days{ymd} - first).count()) + 1;
}
