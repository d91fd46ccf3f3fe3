// The fly-in effects: the end bonus's projectile and the reward icon. Each reaches its target,
// reports its arrival there, and is gone at once or after its end particles have played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "rule/effects/Fx_BombBonus.h"
#include "rule/effects/Fx_ClampItem.h"
#include "support/TestWorld.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class FlyInFxTest : public morvi_test::WorldTest {
 protected:
  static void Frame() { engine::World::Get().Step(kFrame); }
  // Steps frames until `done` holds; the number of frames, or -1 after `limit` frames.
  static int FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int frames = 1; frames <= limit; ++frames) {
      Frame();
      if (done()) return frames;
    }
    return -1;
  }
  static engine::ParticleSystem* Burst(engine::GameObject* parent, float lifetime) {
    auto* ps = engine::GameObject::Create("Burst", parent->transform())->AddComponent<engine::ParticleSystem>();
    ps->burst = 4;
    ps->duration = 0.05f;
    ps->startLifetime = {lifetime, lifetime};
    return ps;
  }
};

TEST_F(FlyInFxTest, ProjectileArrivesAfterItsDurationAndGoesAtOnceWithoutEndParticles) {
  auto* fx = engine::GameObject::Create("Fx_BombBonus")->AddComponent<Fx_BombBonus>();
  engine::Ref<Fx_BombBonus> ref = fx;
  fx->gameObject()->SetActive(false);
  int calls = 0;
  engine::Vector3 atCall{};
  fx->Run(
      {1, 2}, {4, 6},
      [&] {
        ++calls;
        atCall = ref->transform()->position();
      },
      true);
  EXPECT_TRUE(fx->gameObject()->activeSelf());  // launching activates it
  EXPECT_FLOAT_EQ(fx->transform()->position().x, 1);
  const int frames = FramesUntil([&] { return calls > 0; });
  EXPECT_NEAR(frames * kFrame, 0.4f, 2.5f * kFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_FLOAT_EQ(atCall.x, 4);
  EXPECT_FLOAT_EQ(atCall.y, 6);
  EXPECT_FALSE(ref.IsPresent());  // gone in the frame of arrival
  Frame();
  EXPECT_EQ(calls, 1);
}

TEST_F(FlyInFxTest, ProjectileReportsOnArrivalAndStaysUntilItsEndParticlesHavePlayed) {
  auto* fx = engine::GameObject::Create("Fx_BombBonus")->AddComponent<Fx_BombBonus>();
  fx->Duration = 0.2f;
  fx->endParticle = Burst(fx->gameObject(), 0.3f);
  engine::Ref<Fx_BombBonus> ref = fx;
  bool arrived = false;
  fx->Run(
      {0, 0}, {2, 0}, [&] { arrived = true; }, false);
  ASSERT_GT(FramesUntil([&] { return arrived; }), 0);
  EXPECT_TRUE(ref.IsPresent());
  EXPECT_TRUE(fx->endParticle->IsAlive());
  const int after = FramesUntil([&] { return !ref.IsPresent(); });
  EXPECT_NEAR(after * kFrame, 0.3f, 3 * kFrame);
}

TEST_F(FlyInFxTest, ProjectileWithoutCallbackStillFinishes) {
  auto* fx = engine::GameObject::Create("Fx_BombBonus")->AddComponent<Fx_BombBonus>();
  engine::Ref<Fx_BombBonus> ref = fx;
  fx->Run({0, 0}, {1, 1}, {}, false);
  EXPECT_GT(FramesUntil([&] { return !ref.IsPresent(); }), 0);
}

TEST_F(FlyInFxTest, RewardIconFlightTimes) {
  struct Case {
    bool useScaleIcon;
    float speed, delay;
    float seconds;  // from the launch to the arrival
  };
  const Case cases[] = {
      {false, 2, 0, 1.0f}, {false, 1, 0, 0.5f},   {false, 2, 0.5f, 1.5f},
      {true, 2, 0, 2.0f},  {true, 1, 0.5f, 2.0f},  // growing for 1 s comes before the delay
  };
  for (const Case& c : cases) {
    auto* go = engine::GameObject::Create("Fx_ClampItem");
    auto* fx = go->AddComponent<Fx_ClampItem>();
    auto* icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::SpriteRenderer>();
    icon->transform()->localScale = {2, 2, 2};
    fx->icon = icon;
    fx->useScaleIcon = c.useScaleIcon;
    engine::Ref<Fx_ClampItem> ref = fx;
    int calls = 0;
    float peak = 0;
    fx->OnRun(
        {0, 0, 0}, {3, 5, 0}, c.speed, c.delay, [&] { ++calls; }, 1);
    const int frames = FramesUntil([&] {
      if (ref.IsPresent()) peak = std::max(peak, ref->icon->transform()->localScale.x);
      return calls > 0;
    });
    EXPECT_NEAR(frames * kFrame, c.seconds, 2.5f * kFrame) << c.useScaleIcon << " " << c.speed << " " << c.delay;
    // Grown to 1.5 times its scale (the way back starts with the in-back ease's small overshoot).
    if (c.useScaleIcon) {
      EXPECT_GE(peak, 2.98f);
      EXPECT_LT(peak, 3.2f);
    } else {
      EXPECT_FLOAT_EQ(peak, 2.f);
    }
    EXPECT_FALSE(ref.IsPresent());  // no particles: gone on arrival
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(FlyInFxTest, RewardIconShowsItsAmountUntilItLandsAndBurstsThere) {
  auto* go = engine::GameObject::Create("Fx_ClampItem");
  auto* fx = go->AddComponent<Fx_ClampItem>();
  fx->icon = engine::GameObject::Create("Icon", go->transform())->AddComponent<engine::SpriteRenderer>();
  fx->txtValue = engine::GameObject::Create("Value", go->transform())->AddComponent<engine::TextRenderer>();
  fx->particleDone = Burst(go, 0.25f);
  engine::Ref<Fx_ClampItem> ref = fx;
  bool landed = false;
  engine::Vector3 at{};
  fx->OnRun(
      {1, 1, 0}, {-2, 4, 0}, 1, 0,
      [&] {
        landed = true;
        at = ref->transform()->position();
      },
      50);
  EXPECT_EQ(fx->txtValue->text, "x50");
  ASSERT_GT(FramesUntil([&] { return landed; }), 0);
  EXPECT_FLOAT_EQ(at.x, -2);
  EXPECT_FLOAT_EQ(at.y, 4);
  // The icon and the amount vanish; the burst plays on the spot before the object goes.
  ASSERT_TRUE(ref.IsPresent());
  EXPECT_EQ(fx->txtValue->text, "");
  EXPECT_FALSE(fx->icon->enabled());
  EXPECT_TRUE(fx->particleDone->IsAlive());
  EXPECT_GT(FramesUntil([&] { return !ref.IsPresent(); }), 5);
}

}  // namespace
