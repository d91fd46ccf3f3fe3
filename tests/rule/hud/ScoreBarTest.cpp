// The score gauge: its fill at and between the design's star scores, the shown score running
// after the session's, the stars lighting once when their score is reached and flying in from the
// camera; the three-star displays, the best-result badge and the moves counter.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "board/design/LevelAssistant.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "kit/profile/CurrentUser.h"
#include "rule/effects/Fx_StarHit.h"
#include "rule/hud/ScoreBar.h"
#include "rule/hud/ScoreCounter.h"
#include "rule/hud/ScoreStar.h"
#include "rule/hud/ScoreStarFromMemory.h"
#include "tests/board/LevelFixture.h"

using level_test::DesignText;
using level_test::LevelTest;

namespace {

TEST(ScoreBarFill, StarsSitAtTheirNotches) {
  struct Case {
    float score, fill;
  };
  // Star scores 100, 200, 300.
  const Case cases[] = {{0, 0},        {50, 0.1f},   {100, 0.2f},  {150, 0.4f}, {200, 0.6f},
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

TEST(ScoreBarNotch, NotchesSitOnTheLowerHalfRing) {
  struct Case {
    float score;
    float x, y;
  };
  // A parent 220 wide: radius 100; third star score 300, so 360 points make the half turn.
  const Case cases[] = {{0, -100, 0}, {180, 0, -100}, {300, 86.6025f, -50}, {360, 100, 0}};
  for (const Case& c : cases) {
    const engine::Vector2 at = ScoreBarNotch::Place(c.score, 300, 220);
    EXPECT_NEAR(at.x, c.x, 1e-3f) << c.score;
    EXPECT_NEAR(at.y, c.y, 1e-3f) << c.score;
  }
  // Without star scores every notch stays at the left end.
  EXPECT_NEAR(ScoreBarNotch::Place(50, 0, 220).x, -100, 1e-3f);
}

// The gauge of the level screen, made from its template on a canvas.
class ScoreBarTemplateTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Start(Read(DesignText(3, 3)));  // star scores 100, 200, 300
    canvas = engine::GameObject::Create("HUD");
    canvas->AddComponent<engine::Canvas>();
    gauge = Content::GetItem("ScoreBar");
    ASSERT_NE(gauge, nullptr);
    gauge->transform()->SetParent(canvas->transform(), false);
    for (const char* notch : {"Notch1/Star", "Notch2/Star", "Notch3/Star"}) {
      engine::Transform* t = gauge->transform()->Find(notch);
      ASSERT_NE(t, nullptr) << notch;
      stars.push_back(t->gameObject()->GetComponent<engine::Image>());
    }
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1.f / 60.f);
  }
  int Flying() const { return int(canvas->transform()->GetComponentsInChildren<Fx_StarHit>().size()); }

  engine::GameObject* canvas = nullptr;
  engine::GameObject* gauge = nullptr;
  std::vector<engine::Image*> stars;
};

TEST_F(ScoreBarTemplateTest, NotchesFollowTheDesignsStarScores) {
  // 100, 200 and 300 of 360 points to the half turn, on a radius of 300 / 2.2.
  const float radius = 300 / 2.2f;
  for (int i = 0; i < 3; ++i) {
    auto* notch =
        gauge->transform()->Find("Notch" + std::to_string(i + 1))->gameObject()->GetComponent<engine::UIRect>();
    const float turn = float(i + 1) * 100.f / 360.f * 3.14159265f;
    EXPECT_NEAR(notch->anchoredPosition.x, -radius * std::cos(turn), 1e-2f) << i;
    EXPECT_NEAR(notch->anchoredPosition.y, -radius * std::sin(turn), 1e-2f) << i;
  }
}

TEST_F(ScoreBarTemplateTest, AReachedStarFliesInOnceAndLightsOnArrival) {
  for (auto* s : stars) EXPECT_FALSE(s->enabled());
  SessionInfo::current->SetScore(100);
  Frames(1);
  EXPECT_EQ(Flying(), 1);
  EXPECT_FALSE(stars[0]->enabled());  // still on its way

  // The second star is reached while the first flies: only the second star starts a flight.
  Frames(30);
  SessionInfo::current->SetScore(200);
  Frames(1);
  EXPECT_EQ(Flying(), 2);
  EXPECT_FALSE(stars[0]->enabled());

  // 0.8 s growing, then 1 s to the notch.
  int frames = 31;
  while (!stars[0]->enabled() && frames < 400) {
    Frames(1);
    ++frames;
  }
  EXPECT_NEAR(frames, 108, 3);
  EXPECT_FALSE(stars[2]->enabled());
  Frames(40);
  EXPECT_TRUE(stars[1]->enabled());
  EXPECT_EQ(Flying(), 0);  // without particles each flight is gone on arrival

  // A star that is shown does not fly again when the gauge comes back.
  gauge->SetActive(false);
  gauge->SetActive(true);
  EXPECT_TRUE(stars[0]->enabled());
  EXPECT_TRUE(stars[1]->enabled());
  SessionInfo::current->SetScore(300);
  Frames(2);
  EXPECT_EQ(Flying(), 1);  // the third star alone
  EXPECT_FALSE(stars[2]->enabled());
}

TEST_F(ScoreBarTemplateTest, EveryStarAtOrBelowTheCountFlies) {
  SessionInfo::current->SetScore(300);
  Frames(1);
  EXPECT_EQ(Flying(), 3);
}

TEST_F(ScoreBarTemplateTest, TheFlyingStarGrowsThenShrinksOnItsWayAndReportsOnArrival) {
  auto* fx = Content::GetItem<Fx_StarHit>("Fx_StarHit");
  ASSERT_NE(fx, nullptr);
  fx->transform()->SetParent(canvas->transform(), false);
  engine::Ref<Fx_StarHit> ref = fx;
  int calls = 0, frames = 0;
  engine::Vector3 at{}, scale{};
  float grown = 0;
  fx->OnRun({10, 20, 0}, {400, 900, 0}, 2, 0.3f, [&] {
    ++calls;
    at = ref->transform()->position();
    scale = ref->transform()->localScale;
  });
  EXPECT_FLOAT_EQ(fx->transform()->localScale.x, 0);
  while (calls == 0 && frames < 400) {
    Frames(1);
    ++frames;
    if (frames == 49) grown = ref->transform()->localScale.x;
  }
  EXPECT_NEAR(frames, 109, 3);  // 0.8 s growing, 1 s flying; speed and delay change nothing
  EXPECT_NEAR(grown, 1, 0.02f);
  EXPECT_FLOAT_EQ(at.x, 400);
  EXPECT_FLOAT_EQ(at.y, 900);
  EXPECT_FLOAT_EQ(scale.x, 0.5f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(ref.IsPresent());  // no particles: gone on arrival
}

// The star displays read the selected level's design and the player's best score of it.
class StarDisplayTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    design = Read(DesignText(3, 3));  // level 3, star scores 100, 200, 300
    LevelDesign::selected = design;
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelAssistant>();
    engine::World::Get().Step(1.f / 60.f);  // it reads its first level's header
    levels->design = design;
  }
  static void Best(int score) {
    User::LevelStatistic stat;
    stat.bestScore = score;
    CurrentUser::main()->sessions.Set(3, stat);
  }
  // A display with three star objects.
  static ScoreStar* Display(bool fromCurrentScore) {
    auto* go = engine::GameObject::Create("Stars");
    go->SetActive(false);
    auto* display = go->AddComponent<ScoreStar>();
    display->fromCurrentScore = fromCurrentScore;
    display->star1 = engine::GameObject::Create("1", go->transform());
    display->star2 = engine::GameObject::Create("2", go->transform());
    display->star3 = engine::GameObject::Create("3", go->transform());
    return display;
  }
  static int Shown(ScoreStar* d) {
    return int(d->star1->activeSelf()) + int(d->star2->activeSelf()) + int(d->star3->activeSelf());
  }
  ScoreStarFromMemory* Badge() {
    auto* go = engine::GameObject::Create("Badge");
    go->SetActive(false);
    auto* badge = go->AddComponent<ScoreStarFromMemory>();
    go->AddComponent<engine::UIRect>();
    badge->image = go->AddComponent<engine::Image>();
    badge->srenderer = engine::GameObject::Create("Sprite", go->transform())->AddComponent<engine::SpriteRenderer>();
    badge->oneStar = "one";
    badge->twoStar = "two";
    badge->threeStar = "three";
    badge->level = 3;
    return badge;
  }

  std::shared_ptr<LevelDesign> design;
  LevelAssistant* levels = nullptr;
};

TEST_F(StarDisplayTest, BestScoreAtAThresholdCountsForTheDisplayButNotForTheBadge) {
  struct Case {
    int best;
    int display;        // stars of ScoreStar from the best score
    const char* badge;  // sprite of the badge
  };
  const Case cases[] = {{0, 0, ""},      {99, 0, ""},     {100, 1, ""},    {101, 1, "one"},
                        {200, 2, "one"}, {250, 2, "two"}, {300, 3, "two"}, {301, 3, "three"}};
  for (const Case& c : cases) {
    Best(c.best);
    ScoreStar* display = Display(false);
    display->gameObject()->SetActive(true);
    EXPECT_EQ(Shown(display), c.display) << c.best;
    ScoreStarFromMemory* badge = Badge();
    badge->gameObject()->SetActive(true);
    EXPECT_EQ(badge->srenderer->sprite, c.badge) << c.best;
    EXPECT_EQ(badge->image->enabled(), std::string(c.badge) != "") << c.best;
    if (*c.badge) {
      EXPECT_EQ(badge->image->sprite, c.badge) << c.best;
    }
  }
}

TEST_F(StarDisplayTest, TheRunningSessionsScoreLightsTheDisplay) {
  Best(300);  // the player's best does not count for a display of the running level
  Start(design);
  SessionInfo::current->SetScore(200);
  ScoreStar* display = Display(true);
  auto* anim = display->gameObject()->AddComponent<engine::Animation>();
  display->anim = anim;
  display->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(display), 2);
  EXPECT_TRUE(display->GetStar(StarType::Second));
  EXPECT_TRUE(anim->enabled());
  EXPECT_FALSE(display->GetStar(StarType::Third));
  EXPECT_FALSE(anim->enabled());
  EXPECT_TRUE(display->GetStar(StarType::None));
}

TEST_F(StarDisplayTest, WithoutTheDesignTheBadgeShowsNoStar) {
  Best(1000);
  levels->design = nullptr;
  ScoreStarFromMemory* badge = Badge();
  badge->gameObject()->SetActive(true);
  EXPECT_EQ(badge->StarCount(), 0);
  EXPECT_FALSE(badge->image->enabled());
  EXPECT_EQ(badge->srenderer->sprite, "");
  // Once the design is there, a refresh finds all three stars.
  levels->design = design;
  badge->Resresh();
  EXPECT_EQ(badge->srenderer->sprite, "three");
  EXPECT_TRUE(badge->image->enabled());
}

TEST_F(StarDisplayTest, TheMovesCounterShowsTheMovesLeft) {
  Start(design);
  auto* label = engine::GameObject::Create("Moves")->AddComponent<engine::Label>();
  auto* counter = label->gameObject()->AddComponent<ScoreCounter>();
  counter->txtMoves = label;
  engine::World::Get().Step(1.f / 60.f);
  EXPECT_EQ(label->text, "25");
  ASSERT_TRUE(SessionInfo::current->BurnMove());
  SessionInfo::current->AddMove();
  SessionInfo::current->BurnMove();
  SessionInfo::current->BurnMove();
  engine::World::Get().Step(1.f / 60.f);
  EXPECT_EQ(label->text, "23");
}

}  // namespace
