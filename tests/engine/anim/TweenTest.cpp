/*
 * Checks the easing curves as plain functions, then runs tweens on the simulated clock of the test
 * world. The tween tests create a target, start a tween, advance time with Run(steps, seconds) or
 * Step(seconds), and read back the transform or a captured variable. Easing, delay and callbacks
 * are chained onto the tween right after it is created, before time moves. Step counts are chosen
 * so that time lands midway, where a value is compared with a tolerance, or well past the end,
 * where it must match exactly.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Tween.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
class TweenTest : public morvi_test::WorldTest {
 protected:
  Transform* Make(Vector3 at = {}) {
    auto* go = GameObject::Create("target");
    go->transform()->localPosition = at;
    return go->transform();
  }
};
}  // namespace

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
  for (auto& [name, ease] : EnumNames<Ease>::names) {
    SCOPED_TRACE(std::string(name));
    // Exact comparison, because a curve whose formula only comes close to 0 or 1 would leave a
    // tween slightly off its target.
    EXPECT_EQ(Evaluate(ease, 0.f), 0.f);
    EXPECT_EQ(Evaluate(ease, 1.f), 1.f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.f);  // clamped
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.f);
  }
}

TEST(EaseTest, CurvesHaveTheirShapeInBetween) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The expected values follow from the curve formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75,
  // InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and InExpo at 0.5 is 2^-5 = 0.03125.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.5f, 0.5f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
  };
  for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << int(c.ease);
  // The back curves overshoot: in-back dips below 0 first, out-back passes 1 before settling.
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.f);
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.f);
  EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.f);
}

TEST_F(TweenTest, MoveReachesItsTargetExactlyAndCompletesOnce) {
  auto* t = Make({2, 0, 0});
  int completed = 0;
  auto tween = Tween::Move(t, {12, 4, 0}, 1.f);
  tween->SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  // Five steps of 0.1 s are half the duration, so x is 2 + 10 * 0.5 = 7 and y is 4 * 0.5 = 2.
  World::Get().Run(5, 0.1f);
  EXPECT_NEAR(t->position().x, 7.f, 1e-4f);
  EXPECT_NEAR(t->position().y, 2.f, 1e-4f);
  EXPECT_EQ(completed, 0);
  // Six steps rather than five: ten float additions of 0.1 need not reach 1 exactly, and the extra
  // step would also expose a second completion call.
  World::Get().Run(6, 0.1f);
  EXPECT_EQ(t->position(), Vector3(12, 4, 0));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_TRUE(tween->IsComplete());
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, EasedEndValueIsTheTargetEvenForOvershootingCurves) {
  for (Ease ease : {Ease::OutBack, Ease::InBack, Ease::OutElastic, Ease::InOutCubic}) {
    auto* t = Make();
    Tween::Scale(t, 2.f, 0.3f)->SetEase(ease);
    // 20 / 60 is about 0.33 s, just past the 0.3 s duration.
    World::Get().Run(20, 1.f / 60);
    EXPECT_EQ(t->localScale, Vector3(2, 2, 2)) << int(ease);
  }
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenItEnds) {
  auto* t = Make({0, 0, 0});
  Tween::LocalMove(t, {10, 0, 0}, 1.f)->SetEase(Ease::Linear).SetDelay(0.5f);
  World::Get().Run(3, 0.1f);
  EXPECT_EQ(t->localPosition->x, 0.f);  // still waiting
  t->localPosition = {4, 0, 0};         // moved by someone else during the delay
  // These steps bring the total to 0.5 s. The next five cover half the tween, giving 4 + (10 - 4)
  // * 0.5 = 7; a start value captured at creation would give 5 instead.
  World::Get().Run(2, 0.1f);            // delay over: starts from 4
  World::Get().Run(5, 0.1f);
  EXPECT_NEAR(t->localPosition->x, 7.f, 1e-4f);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheGameIsPaused) {
  auto* scaled = Make();
  auto* unscaled = Make();
  Time::timeScale = 0;
  Tween::LocalMove(scaled, {1, 0, 0}, 0.5f);
  Tween::LocalMove(unscaled, {1, 0, 0}, 0.5f)->SetUpdate(true);
  // About 0.67 s of unscaled time, enough to finish the 0.5 s tween, while the scaled one advances
  // by zero each step.
  World::Get().Run(40, 1.f / 60);
  EXPECT_EQ(scaled->localPosition->x, 0.f);
  EXPECT_EQ(unscaled->localPosition->x, 1.f);
}

TEST_F(TweenTest, TweenOfADestroyedObjectStopsSilently) {
  auto* t = Make();
  bool completed = false;
  bool valueAfter = false;
  Tween::Move(t, {5, 0, 0}, 1.f)->OnComplete([&] { completed = true; });
  // A value tween has no transform of its own, so the object passed here is what ties its lifetime
  // to the target.
  Tween::Value(t->gameObject(), 0, 1, 1.f, [&](float) { valueAfter = true; });
  World::Get().Run(2, 0.1f);
  // Cleared after the live steps, so that only a callback made after the destruction can set it
  // again.
  valueAfter = false;
  GameObject::Destroy(t->gameObject());
  World::Get().Run(20, 0.1f);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(valueAfter);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTargetCanJumpToTheEnd) {
  auto* a = Make();
  auto* b = Make();
  int doneA = 0, doneB = 0;
  Tween::LocalMove(a, {3, 0, 0}, 1.f)->OnComplete([&] { ++doneA; });
  Tween::Scale(a, 0.f, 1.f);
  Tween::LocalMove(b, {3, 0, 0}, 1.f)->OnComplete([&] { ++doneB; });
  World::Get().Step(0.1f);
  // The object stands for its transform's tweens.
  EXPECT_EQ(Tween::Kill(a->gameObject(), true), 2);
  EXPECT_EQ(a->localPosition->x, 3.f);
  EXPECT_EQ(a->localScale, Vector3(0, 0, 0));
  EXPECT_EQ(doneA, 1);
  // Without the jump, b stays where the single step left it and its callback never fires.
  EXPECT_EQ(Tween::Kill(b, false), 1);
  World::Get().Run(20, 0.1f);
  EXPECT_EQ(doneB, 0);
  EXPECT_LT(b->localPosition->x, 3.f);
}

TEST_F(TweenTest, ValueAndColorTweensAndChainingFromACallback) {
  auto* holder = GameObject::Create("holder");
  float value = -1;
  Color color{1, 0, 0, 1};
  bool second = false;
  Tween::Value(holder, 10, 20, 0.2f, [&](float v) { value = v; })->SetEase(Ease::Linear).OnComplete([&] {
    Tween::ColorTo(
        holder, [&] { return color; }, [&](Color c) { color = c; }, Color{0, 0, 1, 0}, 0.2f)
        ->OnComplete([&] { second = true; });
  });
  // Half of the 0.2 s duration: 10 + 10 * 0.5 = 15.
  World::Get().Step(0.1f);
  EXPECT_NEAR(value, 15.f, 1e-4f);
  // 0.8 s covers the rest of the value tween and the whole color tween that its completion
  // callback starts.
  World::Get().Run(8, 0.1f);
  EXPECT_EQ(value, 20.f);
  EXPECT_EQ(color, Color(0, 0, 1, 0));
  EXPECT_TRUE(second);
}
