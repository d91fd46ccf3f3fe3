#pragma once
// The device's own local clock, which the timed retention features (the win streak, the lucky
// spin's day, the daily gift) run on: no network time, whole seconds since 0001-01-01.
#include <cstdint>
#include <string>

#include "kit/time/DateTime.h"

class LocalClock {
 public:
  // The device's local time now (the runner's moved clock included).
  static DateTime Now();
  // Now in whole seconds since 0001-01-01 (ticks of 100 ns divided by 10,000,000, truncated).
  static std::int64_t NowSeconds();
  // "hh:mm:ss" of a span of whole seconds, two digits each; below 0 reads as 0.
  static std::string Countdown(std::int64_t seconds);
};
