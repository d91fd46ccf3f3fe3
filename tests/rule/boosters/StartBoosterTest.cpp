// The start boosters a player brings into a level, by item name, through the shipped templates:
// each drops its bomb on the board before the first tap and nothing is charged for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/slots/Slot.h"
#include "engine/PlayerPrefs.h"
#include "kit/content/Project.h"
#include "kit/values/PlayRandom.h"
#include "rule/bombs/ColoredNodeBomb.h"
#include "rule/bombs/CrossGrayBomb.h"
#include "rule/bombs/GrayBomb.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/TestWorld.h"

namespace {

class StartBoosters : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    engine::PlayerPrefs::SetPath(morvi_test::TempDir("start-boosters") + "/prefs.db");
    SeedRandomStreams(5);
  }
  void TearDown() override {
    game.reset();
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }
  template <class T>
  static int Count() {
    int n = 0;
    for (const auto& [position, ref] : Slot::allActive)
      if (ref.IsPresent() && dynamic_cast<T*>(ref->chip())) ++n;
    return n;
  }
  std::unique_ptr<GameSceneLevel> game;
};

TEST_F(StartBoosters, EachDropsItsBombBeforeTheFirstTap) {
  game = std::make_unique<GameSceneLevel>();
  ASSERT_TRUE(game->ok()) << game->errors.front();
  ASSERT_TRUE(game->StartLevel(1, "Levels")) << game->errors.front();
  std::string error;
  ASSERT_TRUE(
      BoosterAssistant::QueueStartBoosters("RocketStartBooster,BombStartBooster,LightningBombStartBooster", error))
      << error;
  // The rule takes the queue at its first wait and is back in a wait once the bombs have landed.
  bool ran = false;
  Project::onPlayingModeChanged.Add([&ran](PlayingMode mode) { ran = ran || mode == PlayingMode::Booster; });
  for (int i = 0; i * GameSceneLevel::kFrameTime < 30 && !(ran && game->ReadyForTap()); ++i) game->Step();
  ASSERT_TRUE(ran && game->ReadyForTap());
  EXPECT_EQ(Count<CrossGrayBomb>(), 1);
  EXPECT_EQ(Count<GrayBomb>(), 1);
  EXPECT_EQ(Count<ColoredNodeBomb>(), 1);
}

}  // namespace
