#pragma once
// A fixture for tests that play a level through the level harness headless: the level statics
// and the world reset around each test, the player's data in a folder of its own, both random
// streams seeded, and one harness started from a design text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/LevelScene.h"
#include "support/TestWorld.h"

namespace morvi_test {

class HarnessTest : public WorldTest {
 protected:
  HarnessTest(unsigned seed, std::string folder) : seed_(seed), folder_(std::move(folder)) {}
  void SetUp() override {
    WorldTest::SetUp();
    LevelScene::ResetWorld();
    engine::PlayerPrefs::SetPath(TempDir(folder_) + "/prefs.db");
    SeedRandomStreams(seed_);
  }
  void TearDown() override {
    engine::Log::SetSink({});
    harness.reset();
    LevelScene::ResetWorld();
    WorldTest::TearDown();
  }
  // A fresh scene playing the design (a scene started before goes, with the world it built).
  void Start(const std::string& design) {
    harness.reset();
    LevelScene::ResetWorld();
    harness = std::make_unique<LevelScene>();
    ASSERT_TRUE(harness->ok()) << harness->errors.front();
    ASSERT_TRUE(harness->StartText(design, "test")) << harness->errors.front();
  }

  std::unique_ptr<LevelScene> harness;

 private:
  unsigned seed_;
  std::string folder_;
};

}  // namespace morvi_test
