// The particle emitter: settings read from a template, a run that lasts as long as its particles,
// emission by burst and rate, motion under gravity, colour and size over life, one seed giving
// one run, and one sprite drawn per living particle.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

class ParticleSystemTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Random::InitState(4242);
  }
  void TearDown() override {
    World::Get().SetDrawer(nullptr);
    WorldTest::TearDown();
  }
  // An emitter made from a template whose settings are the given JSON members.
  static ParticleSystem* Make(const std::string& settings, Vector3 at = {}) {
    GameObject* templ = TemplateLibrary::LoadText(
        R"({"name":"Sparks","components":[{"type":"ParticleSystem",)" + settings + "}]}", "Sparks.json");
    GameObject* go = TemplateLibrary::Instantiate(templ);
    go->transform()->localPosition = at;
    return go->GetComponent<ParticleSystem>();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(kFrame);
  }
};

TEST_F(ParticleSystemTest, ARunLastsUntilItsLastParticleHasDied) {
  // A burst of 5 living 0.46 s (28 frames) and a rate of 30 a second (one every other frame) for
  // 0.5 s: the last particles are born at about 0.5 s and die about 28 frames later.
  ParticleSystem* ps = Make(R"("sprite":"dot","duration":0.5,"burst":5,"rateOverTime":30,"startLifetime":[0.46,0.46])");
  ASSERT_NE(ps, nullptr);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_FLOAT_EQ(ps->totalLifetime(), 0.96f);

  ps->Play();
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(15);  // the burst and 7 or 8 of the rate
  EXPECT_NEAR(ps->particleCount(), 5 + 7.5, 1);
  Frames(16);  // frame 31: the burst has died, emission has ended
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_NEAR(ps->particleCount(), 14, 1.5);
  Frames(21);  // frame 52: the last ones were born at frame 28 to 30
  EXPECT_TRUE(ps->IsAlive());
  Frames(7);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_EQ(ps->particleCount(), 0);

  // Stop ends emission at once; the living particles finish their lives.
  ps->Play();
  ps->Stop();
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(20);
  EXPECT_EQ(ps->particleCount(), 5);
  Frames(9);
  EXPECT_FALSE(ps->IsAlive());

  // Deactivating the object drops the run.
  ps->Play();
  ps->gameObject()->SetActive(false);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ParticlesFlyFallFadeAndShrinkInScaledTime) {
  // One particle flying right at 2 units a second, falling at 4 units a second squared, fading
  // from opaque red to clear and shrinking from 1 to half its size over its 1 s life.
  ParticleSystem* ps = Make(R"("sprite":"dot","duration":0.1,"burst":1,"startLifetime":[1,1],"startSpeed":[2,2],)"
                            R"("startSize":[0.4,0.4],"angle":0,"spread":0,"gravity":[0,-4],"startColor":"#ff0000",)"
                            R"("colorOverLifetime":[[1,1,1,1],[1,1,1,0]],"sizeOverLifetime":[1,0.5])",
                            {1, 2, 0});
  ps->Play();
  ps->gameObject()->transform()->localPosition = {10, 10, 0};  // particles live in world space
  Frames(30);
  ASSERT_EQ(ps->particleCount(), 1);
  const ParticleSystem::Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 1 + 2 * 0.5f, 1e-3f);
  // Velocity first, then position (semi-implicit steps): -4 * t^2 / 2 within a step's worth.
  EXPECT_NEAR(p.position.y, 2 - 0.5f, 0.05f);
  const Color c = ps->ColorOf(p);
  EXPECT_FLOAT_EQ(c.r, 1);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  EXPECT_NEAR(ps->SizeOf(p), 0.4f * 0.75f, 1e-3f);

  // Paused, nothing moves.
  Time::timeScale = 0;
  const Vector2 at = ps->particles()[0].position;
  Frames(10);
  EXPECT_EQ(ps->particles()[0].position, at);
  Time::timeScale = 1;
}

TEST_F(ParticleSystemTest, OneSeedGivesOneRun) {
  const std::string settings =
      R"("sprite":"dot","duration":0.2,"burst":8,"rateOverTime":40,"startLifetime":[0.3,0.9],"startSpeed":[1,3],)"
      R"("startSize":[0.1,0.3],"spread":360,"radius":0.5)";
  auto run = [&](uint32_t seed) {
    ParticleSystem* ps = Make(settings);
    ps->SetRandomSeed(seed);
    ps->Play();
    Frames(12);
    std::vector<float> out;
    for (const auto& p : ps->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size, p.lifetime});
    ps->gameObject()->SetActive(false);
    return out;
  };
  const auto a = run(7), b = run(7), c = run(8);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Every particle is born within the radius and lives within its range.
  ParticleSystem* ps = Make(settings);
  ps->Play();
  for (const auto& p : ps->particles()) {
    EXPECT_LE(p.position.magnitude(), 0.5f + 1e-4f);
    EXPECT_GE(p.lifetime, 0.3f);
    EXPECT_LE(p.lifetime, 0.9f);
  }
}

// A run's random source makes its state as it goes, but must give std::mt19937's numbers: the
// seeds at the ends of the range and the draws across the ends of the first twist's halves and of
// whole states, and reseeding halfway through a state.
TEST(ParticleRunRandom, DrawsWhatStdMt19937DrawsFromTheSameSeed) {
  const std::uint_fast32_t seeds[] = {0, 1, 7, 5489, 2147483648u, 4294967295u, 0x1234567890ull};
  for (const std::uint_fast32_t seed : seeds) {
    SCOPED_TRACE(seed);
    std::mt19937 expected(seed);
    ParticleSystem::RunRandom drawn(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(drawn(), expected()) << "draw " << i;
    expected.seed(seed + 1);
    drawn.seed(seed + 1);
    for (int i = 0; i < 700; ++i) ASSERT_EQ(drawn(), expected()) << "draw " << i << " after reseeding";
  }
  std::mt19937 unseeded;
  ParticleSystem::RunRandom defaulted;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(defaulted(), unseeded());
  // The distributions the runs draw through see the same range.
  EXPECT_EQ(ParticleSystem::RunRandom::min(), std::mt19937::min());
  EXPECT_EQ(ParticleSystem::RunRandom::max(), std::mt19937::max());
}

TEST_F(ParticleSystemTest, EveryLivingParticleIsDrawnAsOneSprite) {
  HeadlessBackend backend;
  RenderSystem system(backend);
  Screen::width = 540;
  Screen::height = 960;
  World::Get().SetDrawer(&system);
  auto* cam = GameObject::Create("Camera");
  cam->transform()->localPosition = {0, 0, -10};
  cam->AddComponent<Camera>()->orthographicSize = 5;  // 96 pixels a unit

  ParticleSystem* ps = Make(R"("sprite":"dot","duration":0.05,"burst":6,"startLifetime":[0.5,0.5],"startSpeed":[0,0],)"
                            R"("startSize":[0.5,0.5],"startColor":[0,0,1,1])");
  // A run not yet played, a sprite missing or a clear colour draws nothing.
  Frames(1);
  EXPECT_TRUE(backend.Find(DrawKind::Sprite).empty());
  ps->Play();
  Frames(1);
  auto calls = backend.Find(DrawKind::Sprite);
  ASSERT_EQ(calls.size(), 6u);
  for (const DrawCall* c : calls) {
    EXPECT_EQ(c->sprite, "dot");
    EXPECT_NEAR(c->screen.width, 48, 0.01f);
    EXPECT_NEAR(c->screen.x + c->screen.width / 2, 270, 0.01f);  // the screen centre
    EXPECT_EQ(c->color, Color(0, 0, 1, 1));
  }
  ps->startColor = Color::clear();
  Frames(1);
  EXPECT_TRUE(backend.Find(DrawKind::Sprite).empty());
  ps->startColor = Color::white();
  Frames(30);
  EXPECT_TRUE(backend.Find(DrawKind::Sprite).empty());  // all dead
}

TEST_F(ParticleSystemTest, ALoopingSystemEmitsUntilStopped) {
  ParticleSystem* ps = Make(R"("sprite":"dot","duration":0.2,"loop":true,"rateOverTime":60,"startLifetime":[0.1,0.1],)"
                            R"("maxParticles":4)");
  ps->Play();
  Frames(120);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_GT(ps->particleCount(), 0);
  EXPECT_LE(ps->particleCount(), 4);
  ps->Stop();
  Frames(10);
  EXPECT_FALSE(ps->IsAlive());
}

}  // namespace
