// The pooled particle effects with the engine's own particle system: shown, an effect plays its
// system and goes back to its pool as soon as the last particle has died; one that skips the
// auto-hide stays; the system named in `particle` is the one played.
#include <gtest/gtest.h>

#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/ParticleSystem.h"
#include "kit/pool/PoolManager.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

class FxParticleTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    pools = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
  }
  static Fx_Particle* Template(const std::string& name, const std::string& json) {
    return TemplateLibrary::LoadText(json, name + ".json")->GetComponent<Fx_Particle>();
  }
  static void Frames(int n) { World::Get().Run(n, kFrame); }
  PoolManager* pools = nullptr;
};

// 3 particles living 0.3 s (18 frames) from a run of 0.1 s.
constexpr const char* kSystem =
    R"({"type":"ParticleSystem","sprite":"particle","duration":0.1,"burst":3,"startLifetime":[0.3,0.3]})";

TEST_F(FxParticleTest, GoesBackToItsPoolWhenTheLastParticleHasDied) {
  pools->fxSmoke =
      Template("Smoke", std::string(R"({"name":"Smoke","components":[{"type":"Fx_Particle"},)") + kSystem + "]}");
  Fx_Particle* smoke = pools->CreateFxSmoke({2, 3, 0});
  ASSERT_NE(smoke, nullptr);
  auto* system = smoke->GetComponent<ParticleSystem>();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->particleCount(), 3);
  EXPECT_EQ(system->particles()[0].position, Vector2(2, 3));
  Frames(17);
  EXPECT_TRUE(smoke->gameObject()->activeSelf());
  EXPECT_EQ(pools->poolFxSmoke.Count(), 0);
  Frames(3);
  EXPECT_FALSE(smoke->gameObject()->activeSelf());
  EXPECT_EQ(pools->poolFxSmoke.Count(), 1);

  // Reused, it plays a new run at its new place.
  EXPECT_EQ(pools->CreateFxSmoke({5, 5, 0}), smoke);
  EXPECT_EQ(system->particleCount(), 3);
  EXPECT_EQ(system->particles()[0].position, Vector2(5, 5));
  EXPECT_EQ(pools->poolFxSmoke.Count(), 0);
}

TEST_F(FxParticleTest, PlaysTheSystemItNamesOrTheFirstOneAndCanSkipTheAutoHide) {
  // The field names the second child's system; the first child's stays still.
  pools->fx_2Hoa =
      Template("Fx2Hoa", std::string(R"({"name":"Fx2Hoa","components":[{"type":"Fx_Particle","particle":"B"}],)") +
                             R"("children":[{"name":"A","components":[)" + kSystem + R"(]},)" +
                             R"({"name":"B","components":[)" + kSystem + "]}]}");
  Fx_Particle* flower = pools->CreateFx2Hoa({0, 0, 0}, 0);
  ASSERT_NE(flower, nullptr);
  EXPECT_FALSE(flower->transform()->Find("A")->gameObject()->GetComponent<ParticleSystem>()->IsAlive());
  EXPECT_TRUE(flower->transform()->Find("B")->gameObject()->GetComponent<ParticleSystem>()->IsAlive());
  Frames(20);
  EXPECT_FALSE(flower->gameObject()->activeSelf());

  pools->fxLightningPoint =
      Template("Point", std::string(R"({"name":"Point","components":[{"type":"Fx_Particle","skipAutoHide":true},)") +
                            kSystem + "]}");
  Fx_Particle* point = pools->CreateFxLightningPoint({0, 0, 0});
  ASSERT_NE(point, nullptr);
  Frames(40);
  EXPECT_TRUE(point->gameObject()->activeSelf());
  EXPECT_EQ(pools->poolFxLightning.Count(), 0);
}

}  // namespace
