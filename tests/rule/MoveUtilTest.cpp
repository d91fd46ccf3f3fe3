// The tween helper: the smoothed scaling lands exactly and then calls its action, two motions of
// one object run side by side until stopped, a constant-speed move never arrives at speed 0, and
// a missing host or object starts nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "kit/values/PlayRandom.h"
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

namespace {

class CurvedMoveTest : public MoveUtilTest {
 protected:
  // Frames until the move's completion action ran (or `limit`), with the highest y passed.
  int Fly(engine::Vector3 target, float speed, float* highest = nullptr, int limit = 900) {
    int done = 0, frames = 0;
    MoveUtil::MoveCurvel(moved, target, speed, [&] { ++done; });
    EXPECT_EQ(moved->position(), (engine::Vector3{0, 0, 0}));  // it starts at rest
    while (!done && frames < limit) {
      Frames(1);
      ++frames;
      if (highest) *highest = std::max(*highest, moved->position().y);
    }
    EXPECT_EQ(done, 1);
    Frames(5);
    EXPECT_EQ(done, 1);
    return frames;
  }
};

TEST_F(CurvedMoveTest, TurnsTowardsItsTargetAndLandsExactlyOnIt) {
  struct Case {
    engine::Vector3 target;
    float speed;
  };
  for (const Case& c :
       {Case{{5, 0, 0}, 1}, Case{{0, 4, 0}, 1}, Case{{-3, -4, 0}, 1}, Case{{-3, -4, 0}, 3}, Case{{0.2f, 0.2f, 0}, 1}}) {
    moved->SetPosition({0, 0, 0});
    moved->SetRotation(0);
    const int frames = Fly(c.target, c.speed);
    EXPECT_EQ(moved->position(), c.target) << c.target.x << "," << c.target.y;
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 600) << c.target.x << "," << c.target.y;
  }
}

TEST_F(CurvedMoveTest, StartsAlongItsUpAxisAndBendsWhileItSpeedsUp) {
  // Facing up, a target to the right is reached on a bend that first rises.
  float highest = 0;
  const int slow = Fly({5, 0, 0}, 1, &highest);
  EXPECT_GT(highest, 0.05f);
  // The step of frame n is speed x n x (1/60) / 5, so n frames cover speed x n (n - 1) / 600: 5 units
  // at speed 1 take 55 frames at the least, a bend longer; three times the speed arrives sooner.
  EXPECT_GE(slow, 54);
  moved->SetPosition({0, 0, 0});
  moved->SetRotation(0);
  const int fast = Fly({5, 0, 0}, 3);
  EXPECT_LT(fast, slow);
  // Within √0.1 in the plane the next step puts it on the target; farther away it flies on.
  moved->SetPosition({0, 0, 0});
  EXPECT_EQ(Fly({0.3f, 0, 0}, 1), 1);
  moved->SetPosition({0, 0, 0});
  EXPECT_GT(Fly({0.33f, 0, 0}, 1), 1);
}

TEST_F(CurvedMoveTest, WaitsItsDelayTakesARandomWholeTurnAndEndsWithItsObject) {
  SeedRandomStreams(99);
  int done = 0;
  MoveUtil::MoveCurvel(
      moved, {4, 4, 0}, 1, [&] { ++done; }, 0.5f, true);
  EXPECT_EQ(moved->rotation(), 0.f);
  Frames(20);
  EXPECT_EQ(moved->position(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(moved->rotation(), 0.f);
  // The frame the delay is over: a whole random turn, not yet blended towards the target.
  for (int f = 0; f < 15 && moved->rotation() == 0.f; ++f) Frames(1);
  const float turn = std::fmod(moved->rotation() + 360.f, 360.f);
  EXPECT_NE(turn, 0.f);
  EXPECT_NEAR(turn, std::round(turn), 0.01f);
  EXPECT_EQ(done, 0);

  // The object goes mid-flight: the completion action still runs, once.
  Frames(30);
  engine::GameObject::Destroy(moved->gameObject());
  Frames(3);
  EXPECT_EQ(done, 1);
  Frames(3);
  EXPECT_EQ(done, 1);
}

}  // namespace
