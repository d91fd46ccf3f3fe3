// The very first run past its intro: the clip's end (or its skip button) enters level 1 straight,
// without the start-booster popup and without a pending life, so that level takes no life however
// it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/ScriptRunner.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/ui/Label.h"
#include "engine/video/VideoPlayer.h"
#include "flow/FlowFixture.h"
#include "kit/profile/UserProfile.h"
#include "scripts/dialogue/Dialogue.h"

namespace {

using flow_test::FlowFixture;

class IntroSceneTest : public FlowFixture {
 protected:
  void TearDown() override {
    Dialogue::enabled = true;
    FlowFixture::TearDown();
  }
  void SetUp() override {
    FlowFixture::SetUp();
    // The intro's road, not level 1's tutorial (tests/scripts plays that).
    Dialogue::enabled = false;
    silent = &engine::Audio::UseSilentBackend();
  }
  // A first run from an empty data folder, up to its intro.
  void StartIntro() {
    Boot("SplashScreen");
    ASSERT_TRUE(StepUntilScene("VideoPlayer"));
  }
  // Runs script lines as `morvi-sim run` does; a failing line fails the test.
  void Run(const std::vector<std::string>& lines) {
    ScriptRunner runner;
    runner.SetLines(lines);
    runner.print = [](const std::string&) {};
    bool done = false;
    for (int guard = 0; !(done = runner.Tick()) && guard < 60 * 120; ++guard) Step();
    ASSERT_TRUE(done) << "the script did not end";
    ASSERT_FALSE(runner.failed()) << runner.error();
  }
  LevelRule* Rule() const {
    SessionInfo* s = SessionInfo::current.get();
    return s ? s->rule.get() : nullptr;
  }
  void StepUntilTheLevelWaits() {
    for (int i = 0; i < 60 * 20; ++i, Step())
      if (Rule() && Rule()->GetMode() == PlayingMode::Wait && SessionInfo::current->isPlaying) return;
    FAIL() << "level 1 did not wait for a tap";
  }
  bool PendingLife() const { return ProfileManager::userProfile->LiveDown(); }

  engine::SilentAudioBackend* silent = nullptr;
};

TEST_F(IntroSceneTest, TheIntrosEndEntersLevelOneWithoutTheBoosterPopupOrAPendingLife) {
  StartIntro();
  ASSERT_TRUE(StepUntilScene("Game", 5));
  StepUntilTheLevelWaits();
  EXPECT_EQ(SessionInfo::current->level(), 1);
  EXPECT_TRUE(scene()->popups().empty());
  EXPECT_FALSE(PendingLife());
  // The top bar shows the new player's lives and coins, as a level entered from the menu does.
  Step(70);
  ASSERT_TRUE(scene()->txtLifeValue.IsPresent() && scene()->txtCoin.IsPresent());
  EXPECT_EQ(scene()->txtLifeValue->text, "5");
  EXPECT_EQ(scene()->txtCoin->text, "500");
}

struct IntroLevelEnd {
  const char* name;
  std::vector<std::string> script;  // from the level waiting for its first tap to the menu
  bool fail;                        // the level is lost first
};

class IntroLevelEndTest : public IntroSceneTest, public testing::WithParamInterface<IntroLevelEnd> {};

TEST_P(IntroLevelEndTest, TheIntrosLevelTakesNoLife) {
  StartIntro();
  ASSERT_TRUE(StepUntilScene("Game", 5));
  StepUntilTheLevelWaits();
  if (GetParam().fail) Rule()->Fail();
  Run(GetParam().script);
  EXPECT_EQ(engine::World::Get().sceneName(), "MenuScene");
  Step(3);
  EXPECT_EQ(user()->Item(ItemID::life), 5);
  EXPECT_FALSE(PendingLife());
}

INSTANTIATE_TEST_SUITE_P(
    Ends, IntroLevelEndTest,
    testing::Values(
        IntroLevelEnd{"Lost", {"until popup PopupLose", "wait 3", "click BtnMenu", "until scene MenuScene"}, true},
        IntroLevelEnd{"QuitAfterAMove",
                      {"tap best", "wait 3", "click BtnPause", "click PopupPause/Panel/BtnQuit",
                       "until popup PopupQuitGame", "click PopupQuitGame/BtnQuit", "until scene MenuScene"},
                      false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IntroSceneTest, TheSkipButtonEndsTheIntroAtOnceAndTheBackKeyDoesNot) {
  StartIntro();
  Step(30);
  auto* player = engine::GameObject::Find("Video")->GetComponent<engine::VideoPlayer>();
  const int voice = player->voice();
  ASSERT_TRUE(silent->IsPlaying(voice));
  // The back key has no popup to close here and leaves the intro alone.
  Run({"back", "wait 0.5"});
  EXPECT_EQ(engine::World::Get().sceneName(), "VideoPlayer");
  EXPECT_TRUE(silent->IsPlaying(voice));
  const double at = engine::Time::time;
  Run({"click BtnSkip", "until scene Game 1"});
  EXPECT_LT(engine::Time::time - at, 0.2);
  EXPECT_FALSE(silent->IsPlaying(voice));
  StepUntilTheLevelWaits();
  EXPECT_EQ(SessionInfo::current->level(), 1);
  EXPECT_FALSE(PendingLife());
}

}  // namespace
