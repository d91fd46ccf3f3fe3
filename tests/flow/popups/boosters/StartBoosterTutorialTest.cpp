// The first-use tutorial of a start booster, in the real game at the level where the booster
// unlocks: the game manager's fox says the booster is unlocked, the hand points at its tile,
// and the first pick (or leaving the popup) takes both away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/PlayerPrefs.h"
#include "engine/ui/Label.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/boosters/PopupSelectBoosters.h"
#include "flow/scenes/game/RoadGame.h"
#include "kit/tutorial/FoxTutorial.h"
#include "kit/tutorial/SpeechBubble.h"

namespace {

using morvi_test::RoadGame;

struct TutorialCase {
  int level;  // the player's level, the one the popup is for
  int tile;   // the tile whose tutorial shows; -1 none
  const char* feature;
};

// A device the game has never run on: no tutorial shown, no level finished by earlier tests.
void ForgetTutorials() {
  engine::PlayerPrefs::DeleteAll();
  engine::PlayerPrefs::Save();
  if (const char* data = std::getenv("MORVI_DATA_DIR"))
    for (const auto& entry : std::filesystem::directory_iterator(data)) std::filesystem::remove_all(entry.path());
}

class StartBoosterTutorial : public RoadGame, public testing::WithParamInterface<TutorialCase> {
 protected:
  void SetUp() override {
    RoadGame::SetUp();
    ForgetTutorials();
  }
  GameManager* gm() const { return GameManager::instance(); }
  engine::Transform* Hand() const { return Scene() && Scene()->tfHand ? Scene()->tfHand.get() : nullptr; }
  bool HandShown() const { return Hand() && Hand()->gameObject()->activeInHierarchy(); }
};

TEST_P(StartBoosterTutorial, TheFoxSaysTheBoosterIsUnlockedAndTheFirstPickEndsIt) {
  const TutorialCase c = GetParam();
  Enter(c.level, 100, 5, 2, c.level);
  Run({"wait 0.5"});
  if (c.tile < 0) {
    EXPECT_EQ(gm()->fox(), nullptr);
    EXPECT_FALSE(HandShown());
    for (const char* key : PopupSelectBoosters::kTutorialKeys) EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 0), 0);
    return;
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupSelectBoosters::kTutorialKeys[c.tile], 0), 1);
  ASSERT_NE(gm()->fox(), nullptr);
  ASSERT_NE(gm()->bubble(), nullptr);
  EXPECT_TRUE(gm()->fox()->gameObject()->activeInHierarchy());
  EXPECT_EQ(gm()->fox()->GetComponent<engine::UIRect>()->anchoredPosition, engine::Vector2(5.2f, -0.75f));
  EXPECT_EQ(gm()->bubble()->GetComponent<engine::UIRect>()->anchoredPosition, engine::Vector2(20, 14));
  const std::string said =
      gm()->GetTextLocalization("Tutorial/Tutorial_Congratulation_Unlock_X", gm()->GetTextLocalization(c.feature)) +
      ". " + gm()->GetTextLocalization("Tutorial/Tap_Here_To_Use");
  EXPECT_EQ(gm()->bubble()->label->text, said);
  EXPECT_NE(said.find(gm()->GetTextLocalization(c.feature)), std::string::npos);
  ASSERT_TRUE(HandShown());
  const std::string tile = "Tiles/Tile" + std::to_string(c.tile) + "/Button";
  EXPECT_EQ(Hand()->parent()->gameObject()->name, "Button");

  Run({"click " + tile, "wait 0.5"});
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupSelectBoosters::kTutorialKeys[c.tile], 0), 2);
  EXPECT_EQ(gm()->fox(), nullptr);
  EXPECT_FALSE(HandShown());
}

INSTANTIATE_TEST_SUITE_P(Levels, StartBoosterTutorial,
                         testing::Values(TutorialCase{3, 0, "Feature/BoosterRocket"},
                                         TutorialCase{5, 1, "Feature/BoosterBomb"},
                                         TutorialCase{8, 2, "Feature/BoosterRainbow"}, TutorialCase{4, -1, ""}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(RoadGame, LeavingTheBoosterPopupWithoutAPickTakesTheFoxAndTheHandAway) {
  ForgetTutorials();
  Enter(3, 100, 5, 2, 3);
  Run({"wait 0.5"});
  ASSERT_NE(GameManager::instance()->fox(), nullptr);
  Run({"click BtnClose", "until scene MenuScene"});
  EXPECT_EQ(GameManager::instance()->fox(), nullptr);
  EXPECT_EQ(GameManager::instance()->bubble(), nullptr);
  // Shown and waiting for the first pick, as before.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupSelectBoosters::kTutorialKeys[0], 0), 1);
}

// From the menu the popup's Play leaves for the level without closing: the note left without a
// pick is gone by the level's first frame, and the level shows no fox over its board.
TEST_F(RoadGame, PlayWithoutAPickFromTheMenuLeavesNoFoxInTheLevel) {
  ForgetTutorials();
  Enter(5, 100, 5, 2, 5);
  Run({"click BtnClose", "until scene MenuScene", "wait 3"});
  // The note is due again, as for a player who reaches the popup from the menu first.
  engine::PlayerPrefs::SetInt(PopupSelectBoosters::kTutorialKeys[1], 0);
  Run({"click BtnPlay", "until popup PopupSelectBooster 3", "wait 0.5"});
  ASSERT_NE(GameManager::instance()->fox(), nullptr);
  ASSERT_TRUE(GameManager::instance()->fox()->gameObject()->activeInHierarchy());
  Run({"click BtnPlay", "until scene Game 5"});
  EXPECT_EQ(GameManager::instance()->fox(), nullptr);
  EXPECT_EQ(GameManager::instance()->bubble(), nullptr);
  EXPECT_EQ(ILiveContent::Count<FoxTutorial>(), 0);
  Run({"wait 3"});
  EXPECT_EQ(GameManager::instance()->fox(), nullptr);
}

}  // namespace
