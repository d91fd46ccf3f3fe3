// The score gauge: its fill at and between the design's star scores, the shown score running
// after the session's, and the stars lighting once when their score is reached.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "rule/ScoreBar.h"
#include "tests/board/LevelFixture.h"

using level_test::DesignText;
using level_test::LevelTest;

namespace {

TEST(ScoreBarFill, StarsSitAtTheirNotches) {
  struct Case {
    float score, fill;
  };
  // Star scores 100, 200, 300.
  const Case cases[] = {{0, 0},      {50, 0.1f},   {100, 0.2f}, {150, 0.4f},  {200, 0.6f},
                        {250, 0.725f}, {300, 0.85f}, {330, 0.95f}, {345, 1.0f}, {600, 1.85f}};
  for (const Case& c : cases) EXPECT_NEAR(ScoreBar::FillAmount(c.score, 100, 200, 300), c.fill, 1e-5f) << c.score;
}

class ScoreBarTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Start(Read(DesignText(3, 3)));  // star scores 100, 200, 300
    auto* go = engine::GameObject::Create("Gauge");
    image = go->AddComponent<engine::Image>();
    image->imageType = engine::ImageType::Filled;
    bar = go->AddComponent<ScoreBar>();
    for (int i = 1; i <= 3; ++i) {
      auto* s = engine::GameObject::Create("Star")->AddComponent<engine::Image>();
      auto* star = s->gameObject()->AddComponent<ScoreBarStar>();
      star->starType = static_cast<StarType>(i);
      star->OnEnable();
      stars.push_back(s);
    }
    ScoreBar::onStarGet.Add(go, [this](StarType s) { raised.push_back(s); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1.f / 60.f);
  }

  engine::Image* image = nullptr;
  ScoreBar* bar = nullptr;
  std::vector<engine::Image*> stars;
  std::vector<StarType> raised;
};

TEST_F(ScoreBarTest, SmallJumpsStepByAtLeastOnePoint) {
  EXPECT_EQ(bar->star3, 300);
  EXPECT_FALSE(stars[0]->enabled());
  SessionInfo::current->SetScore(3);
  Frames(1);
  EXPECT_FLOAT_EQ(bar->score, 1);
  Frames(2);
  EXPECT_FLOAT_EQ(bar->score, 3);
  Frames(3);
  EXPECT_FLOAT_EQ(bar->score, 3);  // it stops on the session's score
}

TEST_F(ScoreBarTest, LargeJumpClosesAShareOfTheGapAndLightsStarsOnce) {
  SessionInfo::current->SetScore(250);
  Frames(1);
  // Four frame times of the gap: 250 * 4 / 60.
  EXPECT_NEAR(bar->score, 250.f * 4.f * engine::Time::deltaTime, 0.01f);
  // Two stars at once: one event with the new count, both stars lit, the third not.
  ASSERT_EQ(raised, (std::vector<StarType>{StarType::Second}));
  EXPECT_TRUE(stars[0]->enabled());
  EXPECT_TRUE(stars[1]->enabled());
  EXPECT_FALSE(stars[2]->enabled());
  Frames(600);
  EXPECT_FLOAT_EQ(bar->score, 250);
  EXPECT_NEAR(image->fillAmount, 0.725f, 1e-4f);
  EXPECT_EQ(raised.size(), 1u);

  SessionInfo::current->SetScore(400);
  Frames(600);
  EXPECT_EQ(raised.back(), StarType::Third);
  EXPECT_TRUE(stars[2]->enabled());
  EXPECT_FLOAT_EQ(image->fillAmount, 1.f);  // past 1.15 times the third star score the gauge is full
}

}  // namespace
