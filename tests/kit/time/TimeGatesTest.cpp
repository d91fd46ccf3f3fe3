#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "kit/time/DelayedAccess.h"
#include "kit/time/WaitWithDelay.h"
#include "support/TestWorld.h"

using namespace engine;

TEST(DelayedAccessTest, GrantsAtMostOncePerSpan) {
  DelayedAccess gate(60.f);
  EXPECT_EQ(gate.timeSpan, std::chrono::milliseconds(60000));
  EXPECT_TRUE(gate.GetAccess());  // open at once
  EXPECT_FALSE(gate.GetAccess());
  gate.Break();
  EXPECT_TRUE(gate.GetAccess());
  gate.Break();
  gate.ResetTimer();
  EXPECT_FALSE(gate.GetAccess());

  DelayedAccess closed(60.f, true);
  EXPECT_FALSE(closed.GetAccess());
}

TEST(DelayedAccessTest, OpensAgainOnTheWallClock) {
  DelayedAccess gate(0.05f);
  EXPECT_EQ(gate.timeSpan, std::chrono::milliseconds(50));
  EXPECT_TRUE(gate.GetAccess());
  EXPECT_FALSE(gate.GetAccess());
  std::this_thread::sleep_for(std::chrono::milliseconds(70));
  EXPECT_TRUE(gate.GetAccess());
}

// The board is built behind a gate on the frame clock: however long the machine takes, the
// gate opens only as frames are stepped.
class FrameClockGateTest : public morvi_test::WorldTest {};

TEST_F(FrameClockGateTest, OpensOnlyAsFramesAreStepped) {
  DelayedAccess gate(0.05f, false, DelayedAccess::Source::frameClock);
  EXPECT_TRUE(gate.GetAccess());
  std::this_thread::sleep_for(std::chrono::milliseconds(70));
  EXPECT_FALSE(gate.GetAccess());
  World::Get().Step(0.03f);
  EXPECT_FALSE(gate.GetAccess());
  World::Get().Step(0.03f);
  EXPECT_TRUE(gate.GetAccess());
  EXPECT_FALSE(gate.GetAccess());
}

namespace {
struct Waiter : Component {};

class WaitWithDelayTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    owner = GameObject::Create("waiter")->AddComponent<Waiter>();
  }
  // Runs frames of 1/8 s until the wait ends (or a limit); gives the game time it ended at.
  double RunUntilDone(const bool& done, int limit = 40) {
    for (int i = 0; i < limit && !done; ++i) World::Get().Step(0.125f);
    return done ? Time::time : -1;
  }
  Waiter* owner = nullptr;
};
}  // namespace

TEST_F(WaitWithDelayTest, ABreakInThePredicateRestartsTheDelay) {
  bool ready = false;
  WaitWithDelay wait([&] { return ready; }, 0.5f);
  bool done = false;
  auto body = [&]() -> Routine {
    co_await wait.Wait();
    done = true;
  };
  owner->StartCoroutine(body());
  World::Get().Run(2, 0.125f);  // t = 0.25, not ready
  ready = true;
  World::Get().Run(3, 0.125f);  // seen true from t = 0.375; at t = 0.625 the delay is not over
  EXPECT_FALSE(done);
  ready = false;
  World::Get().Step(0.125f);  // t = 0.75: the break
  ready = true;
  // Seen true again at t = 0.875; still waiting at exactly 0.875 + 0.5, over one frame later.
  EXPECT_DOUBLE_EQ(RunUntilDone(done), 1.5);
}

TEST_F(WaitWithDelayTest, ZeroDelayEndsOnceGameTimeHasMoved) {
  WaitWithDelay wait([] { return true; }, 0);
  bool done = false;
  auto body = [&]() -> Routine {
    co_await wait.Wait();
    done = true;
  };
  Time::timeScale = 0;
  owner->StartCoroutine(body());
  World::Get().Run(10, 0.125f);  // frames pass, game time does not
  EXPECT_FALSE(done);
  Time::timeScale = 1;
  World::Get().Step(0.125f);
  EXPECT_TRUE(done);
}
