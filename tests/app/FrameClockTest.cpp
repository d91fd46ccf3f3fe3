// The headless runs' device clock: a script run shows the same countdowns in every run.
#include <gtest/gtest.h>

#include "app/common/GameApp.h"
#include "engine/Time.h"
#include "kit/time/TrueTime.h"

TEST(FrameClock, StartsOnAWholeSecondAndGoesOnWithTheGameTime) {
  GameApp::UseFrameClock();
  // Taking the elapsed game time and the clock's offset away from the device time leaves the
  // moment the clock began at, however many frames ran before.
  const auto start = [] {
    return TrueTime::DeviceUtcNow() - TimeSpan::FromSeconds(engine::Time::unscaledTime) - GameApp::clockOffset();
  };
  EXPECT_EQ(start().ticks % TimeSpan::TicksPerSecond, 0) << "a countdown shown in seconds would differ by the "
                                                            "fraction of a second the run began at";
  const DateTime before = TrueTime::DeviceUtcNow();
  GameApp::MoveClock(TimeSpan::FromSeconds(90));
  EXPECT_EQ((TrueTime::DeviceUtcNow() - before).ticks, 90 * TimeSpan::TicksPerSecond);
  // Takes the 90 seconds back, so this test leaves no net shift for whatever reads the clock next.
  GameApp::MoveClock(TimeSpan::FromSeconds(-90));
}
