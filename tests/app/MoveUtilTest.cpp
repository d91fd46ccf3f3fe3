// The tween helper: the smoothed scaling lands exactly and then calls its action, two motions of
// one object run side by side until stopped, a constant-speed move never arrives at speed 0, and
// a missing host or object starts nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/World.h"
#include "rule/MoveUtil.h"
#include "support/TestWorld.h"

namespace {

class MoveUtilTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::GameObject::Create("MoveUtil")->AddComponent<MoveUtil>();
    moved = engine::GameObject::Create("Node")->transform();
  }
  void TearDown() override {
    MoveUtil::Clear();
    WorldTest::TearDown();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1.f / 60.f);
  }
  engine::Transform* moved = nullptr;
};

TEST_F(MoveUtilTest, SmoothScalingLandsExactlyThenCallsItsAction) {
  moved->localScale = {0, 0, 0};
  int done = 0;
  MoveUtil::ScaleSmoothTo(moved, {1.4f, 1.4f, 1.4f}, 0.05f, [&] { ++done; });
  int frames = 0;
  while (!done && frames < 120) Frames(1), ++frames;
  EXPECT_EQ(done, 1);
  EXPECT_LT(frames, 30);
  EXPECT_EQ(moved->localScale, (engine::Vector3{1.4f, 1.4f, 1.4f}));
  Frames(5);
  EXPECT_EQ(done, 1);

  // Already there with no delay: the action runs inside the starting call.
  MoveUtil::ScaleSmoothTo(moved, {1.4f, 1.4f, 1.4f}, 0.05f, [&] { ++done; });
  EXPECT_EQ(done, 2);
}

TEST_F(MoveUtilTest, MotionsOfOneObjectRunSideBySideUntilStopped) {
  int done = 0;
  MoveUtil::MoveLine(moved, {10, 0, 0}, 0, [&] { ++done; });   // never arrives
  MoveUtil::ScaleTo(moved, {3, 3, 3}, 0.5f, [&] { ++done; });  // 4 s away
  Frames(30);
  EXPECT_EQ(moved->position(), (engine::Vector3{0, 0, 0}));
  // Half a second at 0.5 units a second along the diagonal.
  EXPECT_NEAR(moved->localScale.x, 1.f + 0.25f / std::sqrt(3.f), 1e-3f);
  EXPECT_EQ(MoveUtil::TrackedCount(), 1u);
  MoveUtil::StopTranform(moved);
  const float stoppedAt = moved->localScale.x;
  Frames(30);
  EXPECT_EQ(moved->localScale.x, stoppedAt);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(MoveUtil::TrackedCount(), 0u);
}

TEST_F(MoveUtilTest, TheAcceleratingMoveStartsAtRestAndClearStopsEverything) {
  MoveUtil::MoveFlash(moved, {5, 0, 0}, 1);
  EXPECT_EQ(moved->position().x, 0.f);  // the first step moves nothing
  Frames(60);
  const float x = moved->position().x;
  EXPECT_GT(x, 0.f);
  MoveUtil::Clear();
  Frames(10);
  EXPECT_EQ(moved->position().x, x);
  EXPECT_EQ(MoveUtil::TrackedCount(), 0u);
}

TEST_F(MoveUtilTest, AMissingObjectStartsNothing) {
  int done = 0;
  MoveUtil::ScaleSmoothTo(nullptr, {1, 1, 1}, 0.05f, [&] { ++done; });
  Frames(3);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(MoveUtil::TrackedCount(), 0u);
}

}  // namespace
