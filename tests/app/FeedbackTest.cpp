// The praise banner on the level screen: a known word scores once and shows while its animation
// plays, a second word meanwhile is dropped, an unknown word does nothing.
#include <gtest/gtest.h>

#include "app/common/GameScreen.h"
#include "app/common/LevelHarness.h"
#include "board/LevelRule.h"
#include "board/LevelRuleHooks.h"
#include "board/SessionInfo.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "rule/Feedback.h"
#include "support/TestWorld.h"

namespace {

class FeedbackTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    LevelHarness::ResetWorld();
    engine::Random::InitState(7);
    ASSERT_TRUE(GameScreen::Build({1, ""}));
    for (int i = 0; i < 5 && !SessionInfo::current; ++i) Step();
    ASSERT_TRUE(SessionInfo::current && SessionInfo::current->rule);
    SessionInfo::current->rule->scoreBonus = {{"Great", 40, ""}, {"Amazing", 90, ""}, {"Odd", 5, ""}};
  }
  void TearDown() override {
    GameScreen::Close();
    LevelHarness::ResetWorld();
    WorldTest::TearDown();
  }
  static void Step() { engine::World::Get().Step(LevelHarness::kFrameTime); }
  static std::string Word() {
    auto* go = engine::GameObject::Find("Word");
    return go ? go->GetComponent<engine::Label>()->text : "?";
  }
};

TEST_F(FeedbackTest, AWordScoresOnceAndShowsUntilItsAnimationEnds) {
  auto session = SessionInfo::current;
  const int before = session->Score();
  ASSERT_TRUE(LevelRuleHooks::FeedbackPlay);
  LevelRuleHooks::FeedbackPlay("Great");
  EXPECT_TRUE(Feedback::isPlaying);
  EXPECT_EQ(session->Score(), before + 40);
  Step();
  EXPECT_EQ(Word(), "<b>Great!</b>");

  // A second word while the first shows is dropped and scores nothing.
  Feedback::Play("Amazing");
  Step();
  EXPECT_EQ(session->Score(), before + 40);
  EXPECT_EQ(Word(), "<b>Great!</b>");

  for (int i = 0; i < 120 && Feedback::isPlaying; ++i) Step();
  EXPECT_FALSE(Feedback::isPlaying);
  Step();
  EXPECT_EQ(Word(), "");

  // Unknown words do nothing; a word without a banner skin still scores, with nothing shown.
  Feedback::Play("Nice");
  EXPECT_FALSE(Feedback::isPlaying);
  EXPECT_EQ(session->Score(), before + 40);
  Feedback::Play("Odd");
  EXPECT_EQ(session->Score(), before + 45);
  Step();
  EXPECT_FALSE(Feedback::isPlaying);
  EXPECT_EQ(Word(), "");
  // The next word shows again.
  Feedback::Play("Amazing");
  EXPECT_EQ(session->Score(), before + 135);
  Step();
  EXPECT_EQ(Word(), "<b>Amazing!</b>");
}

}  // namespace
