#pragma once
// A time gate on the device's wall clock: GetAccess is granted at most once per time span.
#include <chrono>

class DelayedAccess {
 public:
  using Clock = std::chrono::system_clock;

  Clock::time_point nextTime{};
  std::chrono::milliseconds timeSpan{0};

  // The delay is kept in whole milliseconds. With fromThisMoment the gate is closed for the
  // first span; otherwise the first access is granted at once.
  explicit DelayedAccess(float delaySeconds, bool fromThisMoment = false);

  // False while the span has not passed; otherwise starts the next span and gives true.
  bool GetAccess();
  // Closes the gate for a full span from now.
  void ResetTimer();
  // Opens the gate at once.
  void Break();
};
