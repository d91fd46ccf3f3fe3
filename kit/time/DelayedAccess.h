#pragma once
// A time gate: GetAccess is granted at most once per time span. It reads the device's wall clock,
// or, for work that must not depend on how fast the machine runs (building a board over frames),
// the frame clock (unscaled game time, which moves only when a frame is stepped).
#include <chrono>

class DelayedAccess {
 public:
  using Clock = std::chrono::system_clock;
  enum class Source { wallClock, frameClock };

  Clock::time_point nextTime{};
  std::chrono::milliseconds timeSpan{0};
  Source source = Source::wallClock;

  // The delay is kept in whole milliseconds. With fromThisMoment the gate is closed for the
  // first span; otherwise the first access is granted at once.
  explicit DelayedAccess(float delaySeconds, bool fromThisMoment = false, Source source_ = Source::wallClock);

  // False while the span has not passed; otherwise starts the next span and gives true.
  bool GetAccess();
  // Closes the gate for a full span from now.
  void ResetTimer();
  // Opens the gate at once.
  void Break();

 private:
  Clock::time_point Now() const;
};
