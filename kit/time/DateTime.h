#pragma once
// Dates and durations as the saved data counts them: ticks of 100 ns, dates since
// 1 January of the year 1, 00:00. A DateTime carries no zone: the app clock holds the device's
// local time, and stored times are the ticks of that local reading.
#include <compare>
#include <cstdint>

struct TimeSpan {
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  std::int64_t ticks = 0;

  static constexpr TimeSpan FromTicks(std::int64_t t) { return TimeSpan{t}; }
  // Rounded to the nearest tick.
  static TimeSpan FromMilliseconds(double ms);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  double TotalMilliseconds() const { return double(ticks) / double(TicksPerMillisecond); }
  double TotalSeconds() const { return double(ticks) / double(TicksPerSecond); }
  double TotalMinutes() const { return double(ticks) / double(TicksPerMinute); }
  double TotalHours() const { return double(ticks) / double(TicksPerHour); }
  double TotalDays() const { return double(ticks) / double(TicksPerDay); }

  constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
  constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
  constexpr TimeSpan operator-() const { return {-ticks}; }
  constexpr auto operator<=>(const TimeSpan&) const = default;
};

struct DateTime {
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 31 December 9999, 23:59:59.9999999
  // Ticks of 1 January 1970, 00:00.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  std::int64_t ticks = 0;

  static constexpr DateTime FromTicks(std::int64_t t) { return DateTime{t}; }
  static constexpr DateTime MinValue() { return DateTime{0}; }
  static constexpr DateTime MaxValue() { return DateTime{MaxTicks}; }
  // Midnight of the given calendar day plus the time of day.
  static DateTime FromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

  // The device's clock in UTC.
  static DateTime UtcNow();
  // The device's local time now.
  static DateTime Now();
  // Offset of the device's time zone from UTC at the given UTC time.
  static TimeSpan LocalOffset(DateTime utc);

  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;  // 1 .. 366
  int Hour() const { return int(ticks / TimeSpan::TicksPerHour % 24); }
  int Minute() const { return int(ticks / TimeSpan::TicksPerMinute % 60); }
  int Second() const { return int(ticks / TimeSpan::TicksPerSecond % 60); }
  // Midnight of the same day.
  DateTime Date() const { return DateTime{ticks - ticks % TimeSpan::TicksPerDay}; }

  constexpr DateTime operator+(TimeSpan s) const { return {ticks + s.ticks}; }
  constexpr DateTime operator-(TimeSpan s) const { return {ticks - s.ticks}; }
  constexpr TimeSpan operator-(DateTime o) const { return {ticks - o.ticks}; }
  DateTime& operator+=(TimeSpan s) {
    ticks += s.ticks;
    return *this;
  }
  constexpr auto operator<=>(const DateTime&) const = default;
};
