#pragma once
// A fixture for tests that play a level through the game scene's level part headless: the level statics
// and the world reset around each test, the player's data in a folder of its own, both random
// streams seeded, and one level part started from a design text.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/TestWorld.h"

namespace morvi_test {

class GameSceneLevelTest : public WorldTest {
 protected:
  GameSceneLevelTest(unsigned seed, std::string folder) : seed_(seed), folder_(std::move(folder)) {}
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    engine::PlayerPrefs::SetPath(TempDir(folder_) + "/prefs.db");
    SeedRandomStreams(seed_);
  }
  void TearDown() override {
    engine::Log::SetSink({});
    game.reset();
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }
  // A fresh scene playing the design (a scene started before goes, with the world it built).
  void Start(const std::string& design) {
    game.reset();
    GameSceneLevel::ResetWorld();
    game = std::make_unique<GameSceneLevel>();
    ASSERT_TRUE(game->ok()) << game->errors.front();
    ASSERT_TRUE(game->StartText(design, "test")) << game->errors.front();
  }

  std::unique_ptr<GameSceneLevel> game;

 private:
  unsigned seed_;
  std::string folder_;
};

}  // namespace morvi_test
