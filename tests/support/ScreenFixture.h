#pragma once
// A fixture for tests that drive the level screen as the window shows it: a 540 x 960 screen
// drawn by the headless backend, a fake economy, the world and the level statics reset around
// each test, and frames stepped at the scene's frame time.
#include <gtest/gtest.h>

#include <functional>

#include "app/common/GameSceneBuilder.h"
#include "engine/World.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "kit/values/PlayRandom.h"
#include "rule/boosters/BoosterClicks.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/FakeLevelShell.h"
#include "support/TestWorld.h"

namespace morvi_test {

class ScreenTest : public WorldTest {
 protected:
  explicit ScreenTest(unsigned seed) : seed_(seed) {}
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    BoosterClicks::Reset();
    SeedRandomStreams(seed_);
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    engine::World::Get().SetDrawer(&system);
  }
  void TearDown() override {
    GameSceneBuilder::Close();
    engine::World::Get().SetDrawer(nullptr);
    GameSceneLevel::ResetWorld();
    BoosterClicks::Reset();
    engine::SortingLayers::Reset();
    WorldTest::TearDown();
  }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(GameSceneLevel::kFrameTime);
  }
  static bool StepUntil(const std::function<bool()>& done, int frames = 3000) {
    for (int i = 0; i < frames && !done(); ++i) Step();
    return done();
  }

  // The economy the boosters talk to.
  FakeBoosterEconomy economy;
  engine::HeadlessBackend backend;
  engine::RenderSystem system{backend};

 private:
  unsigned seed_;
};

}  // namespace morvi_test
