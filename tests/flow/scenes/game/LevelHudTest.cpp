// The level screen's HUD as the player meets it: a level entered through the game scene shows
// every part the level scene places headless (the score gauge with its stars, the moves counter,
// the goal counters in the goal row, the praise banner, the booster bar), and the gauge fills
// and takes its first star as the player scores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/goals/TargetCounter.h"
#include "board/slots/SlotGenerator.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/scenes/game/RoadGame.h"
#include "rule/hud/ScoreBar.h"
#include "rule/hud/ScoreBarSpot.h"
#include "rule/hud/TargetPanelAssistant.h"
#include "rule/scene/GameSceneLevel.h"

namespace {

using morvi_test::RoadGame;

class LevelHud : public RoadGame {
 protected:
  engine::GameObject* Hud() const {
    GameScene* scene = GameScene::Instance();
    return scene && scene->level ? scene->level->hud() : nullptr;
  }
  engine::GameObject* Node(const std::string& path) const {
    engine::GameObject* hud = Hud();
    engine::Transform* t = hud ? hud->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
  }
  ScoreBar* Gauge() const {
    engine::GameObject* spot = Node("TopPanel/ScoreBarSpot");
    ScoreBarSpot* s = spot ? spot->GetComponent<ScoreBarSpot>() : nullptr;
    return s ? s->bar() : nullptr;
  }
  float Fill() const {
    ScoreBar* bar = Gauge();
    return bar && bar->image.IsPresent() ? bar->image->fillAmount : -1;
  }
};

TEST_F(LevelHud, ALevelEnteredThroughTheGameSceneShowsEveryPartOfTheHud) {
  Enter(1);
  PlayUntilFirstTap();
  ASSERT_NE(Hud(), nullptr);
  ScoreBar* bar = Gauge();
  ASSERT_NE(bar, nullptr) << "no score gauge in the game scene";
  EXPECT_TRUE(bar->gameObject()->activeInHierarchy());
  EXPECT_EQ(bar->star1, SessionInfo::current->design()->firstStarScore);
  EXPECT_EQ(bar->star3, SessionInfo::current->design()->thirdStarScore);
  std::vector<ScoreBarStar*> stars;
  bar->transform()->parent()->gameObject()->GetComponentsInChildren(stars, true);
  EXPECT_EQ(stars.size(), 3u);
  for (const char* part : {"TopPanel/MovesCounter", "TopPanel/Score", "Feedback", "TargetPanel"}) {
    SCOPED_TRACE(part);
    ASSERT_NE(Node(part), nullptr);
    EXPECT_TRUE(Node(part)->activeInHierarchy());
  }
  EXPECT_EQ(Node("TopPanel/MovesCounter")->GetComponent<engine::Label>()->text,
            std::to_string(SessionInfo::current->GetMovesCount()));
  // Every goal counter stands in a holder of the goal row, none on the board.
  auto* panel = Node("TargetPanel")->GetComponent<TargetPanelAssistant>();
  ASSERT_FALSE(panel->counters.empty());
  for (auto& counter : panel->counters) {
    ASSERT_TRUE(counter.IsPresent());
    EXPECT_NE(counter->transform()->parent(), panel->transform());
  }
  // The booster bar under the board.
  EXPECT_NE(Node("BoosterPanel"), nullptr);
  // The game's lives and coins bar, out of view while no popup asks for it, stands above the
  // level's top panel even when it slides in.
  GameScene* scene = GameScene::Instance();
  ASSERT_TRUE(scene->rectLife.IsPresent() && scene->rectCoin.IsPresent());
  const engine::Rect top = Node("TopPanel")->GetComponent<engine::UIRect>()->GetScreenRect();
  for (engine::UIRect* bar : {scene->rectLife.get(), scene->rectCoin.get()}) {
    const engine::Rect r = bar->GetScreenRect();
    EXPECT_FALSE(r.x < top.x + top.width && top.x < r.x + r.width && r.y < top.y + top.height && top.y < r.y + r.height)
        << bar->gameObject()->name << " covers the top panel";
  }
  EXPECT_FALSE(scene->txtCoin->gameObject()->activeInHierarchy() &&
               engine::Vector3(scene->animCoin->transform()->localPosition).y < 1)
      << "the coins bar is in view during play";
}

TEST_F(LevelHud, TheScoreGaugeFillsAndTakesItsFirstStarAsThePlayerScores) {
  Enter(1);
  PlayUntilFirstTap();
  ASSERT_NE(Gauge(), nullptr);
  EXPECT_FLOAT_EQ(Fill(), 0.f);
  std::vector<ScoreBarStar*> stars;
  Gauge()->transform()->parent()->gameObject()->GetComponentsInChildren(stars, true);
  ASSERT_EQ(stars.size(), 3u);
  EXPECT_FALSE(stars[0]->filled);
  float last = Fill();
  bool rose = false;
  for (int tap = 0; tap < 25 && SessionInfo::current->GetStarCount() < 1; ++tap) {
    Run({"tap best", "wait 2"});
    EXPECT_GE(Fill(), last);
    rose = rose || Fill() > last;
    last = Fill();
  }
  EXPECT_TRUE(rose);
  ASSERT_GE(SessionInfo::current->GetStarCount(), 1) << "no star reached in 25 taps";
  // The shown score catches up and the first star flies in.
  Run({"wait 3"});
  EXPECT_GE(Fill(), 0.2f);
  StarType first = StarType::None;
  for (ScoreBarStar* s : stars)
    if (s->starType == StarType::First) {
      first = s->starType;
      EXPECT_TRUE(s->filled);
      EXPECT_TRUE(s->image.IsPresent() && s->image->enabled());
    }
  EXPECT_EQ(first, StarType::First);
}

// The game manager's switch reaches the chip generators of a level played in the game scene: new
// chips of a beginner's level are coloured by the smart colour generator.
TEST_F(LevelHud, TheGeneratorsOfALevelInTheGameSceneAskTheSmartColourGenerator) {
  Enter(1);
  PlayUntilFirstTap();
  ASSERT_TRUE(GameManager::instance()->isUseSmartGenerator);
  EXPECT_TRUE(SlotGenerator::isUseSmartGenerator);
  bool predicted = false;
  for (int tap = 0; tap < 5 && !predicted; ++tap) {
    Run({"tap best", "wait 2"});
    for (SlotGenerator* g : ILiveContent::GetAll<SlotGenerator>())
      predicted = predicted || g->nextColor != ItemColor::Unknown;
  }
  EXPECT_TRUE(predicted);
}

// Every text the level screen shows from its start (the HUD's captions, the accept/cancel bar,
// the skip button) in the player's language: in each of the seven but English it differs from
// the English text.
class LevelLabels : public LevelHud, public testing::WithParamInterface<GameManager::Language> {};

TEST_P(LevelLabels, TheLevelScreensLabelsSpeakThePlayersLanguage) {
  const std::vector<std::string> paths = {"TopPanel/MovesCaption", "TopPanel/ScoreCaption",
                                          "BoosterUI/Bar/Cancel/Label", "BoosterUI/Bar/Accept/Label"};
  const std::vector<std::string> english = {"Moves", "Score", "<b>Cancel</b>", "<b>Accept</b>", "Skip"};
  language = GetParam();
  Enter(1);
  Run({"wait 1"});
  ASSERT_EQ(GameManager::instance()->language, GetParam());
  std::vector<std::string> texts;
  for (const std::string& p : paths) {
    engine::GameObject* go = Node(p);
    ASSERT_TRUE(go && go->GetComponent<engine::Label>()) << p;
    texts.push_back(go->GetComponent<engine::Label>()->text);
  }
  engine::Transform* skip = GameScene::Instance()->transform()->Find("Canvas/Root/BtnSkipStory/Label");
  ASSERT_NE(skip, nullptr);
  texts.push_back(skip->gameObject()->GetComponent<engine::Label>()->text);
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_FALSE(texts[i].empty() || texts[i] == "<b></b>") << i;
    if (GetParam() == GameManager::Language::English) EXPECT_EQ(texts[i], english[i]);
    else EXPECT_NE(texts[i], english[i]) << "still English";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LevelLabels,
                         testing::Values(GameManager::Language::English, GameManager::Language::Spanish,
                                         GameManager::Language::France, GameManager::Language::Italian,
                                         GameManager::Language::Japan, GameManager::Language::Korea,
                                         GameManager::Language::Portuguese),
                         [](const auto& info) { return std::to_string(int(info.param)); });

}  // namespace
