// The win streak: the bar's rate and the counter's drop by level, periods started by results in a
// row in the real level flow (the second win of a wins type, the third loss of a losses type),
// the per-second end of a period with a new draw, and the streak-lost popup that closes itself.
#include <gtest/gtest.h>

#include "board/session/GameState.h"
#include "flow/scenes/game/RoadGame.h"
#include "kit/GameConfig.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/time/LocalClock.h"
#include "retention/RetentionFixture.h"
#include "retention/streak/PopupHotStreak.h"
#include "retention/streak/PopupHotStreakWhenLose.h"

namespace {

using retention_test::RetentionFixture;

HotStreakProfile& Streak() { return *ProfileManager::hotStreakProfile; }

class HotStreakTest : public RetentionFixture {};

TEST_F(HotStreakTest, RateAndLevelByCounterAndTheDropOfOneLevel) {
  Boot();
  Streak().SetUnlock(true);
  ASSERT_TRUE(Streak().Enable());
  struct Case {
    int counter;
    float rate;
    int level;
    int afterLoss;
  };
  const Case cases[] = {{0, 0, -1, 0},      {1, 1.f / 3, 0, 0}, {2, 0.5f, 0, 0}, {3, 2.f / 3, 1, 1},
                        {4, 7.f / 9, 1, 1}, {5, 8.f / 9, 1, 1}, {6, 1, 2, 3},    {7, 1, 2, 3}};
  for (const Case& c : cases) {
    Streak()._winStreak.setValue(c.counter);
    EXPECT_NEAR(Streak().GetRate(), c.rate, 1e-5) << c.counter;
    EXPECT_EQ(Streak().GetLevel(), c.level) << c.counter;
    Streak().SetWinStreak(Streak().WinStreak() - 1);
    EXPECT_EQ(Streak().WinStreak(), c.afterLoss) << c.counter;
  }
  // Outside a period nothing moves and nothing shows.
  Streak().SetEnable(false);
  Streak()._winStreak.setValue(4);
  Streak().SetWinStreak(9);
  EXPECT_EQ(Streak().WinStreak(), 4);
  EXPECT_EQ(Streak().GetRate(), 0);
  EXPECT_EQ(Streak().GetLevel(), -1);
}

TEST_F(HotStreakTest, APeriodEndsAtItsSecondAndTheRestDrawsAgainEveryTwelveHours) {
  Boot();
  Streak().SetUnlock(true);
  const std::int64_t end = Streak().Time();
  EXPECT_EQ(end - LocalClock::NowSeconds(), GameConfig::TimeHotStreak);
  EXPECT_EQ(Streak().type(), HotStreakProfile::Type::ContinuousWins);
  Streak().OnSecond(end - 1);
  EXPECT_TRUE(Streak().Enable());
  Streak().OnSecond(end);
  EXPECT_FALSE(Streak().Enable());
  const std::int64_t draw = Streak().TimeReset();
  EXPECT_GE(draw, LocalClock::NowSeconds() + GameConfig::TimeResetHotStreak);
  Streak().OnSecond(draw - 1);
  EXPECT_EQ(Streak().TimeReset(), draw);
  Streak().OnSecond(draw);
  EXPECT_GT(Streak().TimeReset(), draw - 1);
  EXPECT_FALSE(Streak().Enable());  // a draw starts no period
  // 43200 s read as twelve hours, each part with two digits.
  EXPECT_EQ(LocalClock::Countdown(43200), "12:00:00");
  EXPECT_EQ(LocalClock::Countdown(3661), "01:01:01");
}

TEST_F(HotStreakTest, TheStreakPopupClosesAtTheSecondThePeriodEnds) {
  Boot();
  Streak().SetUnlock(true);
  auto* popup = Open<PopupHotStreak>();
  ASSERT_NE(popup, nullptr);
  StepSeconds(1.1);
  EXPECT_EQ(popup->txtTimer->text, "11:59:59");
  Streak().SetTime(LocalClock::NowSeconds() + 1);
  StepSeconds(2.2);
  EXPECT_TRUE(scene()->currentPopups().empty());
}

TEST_F(HotStreakTest, TheStreakLostPopupDropsALevelAndClosesItself) {
  Boot();
  Streak().SetUnlock(true);
  Streak()._winStreak.setValue(6);
  auto* popup = Open<PopupHotStreakWhenLose>();
  ASSERT_NE(popup, nullptr);
  EXPECT_FLOAT_EQ(popup->rateBefore(), 1);
  EXPECT_EQ(Streak().WinStreak(), 3);
  StepSeconds(3);
  EXPECT_TRUE(scene()->currentPopups().empty());
}

// ---- in the level flow ----

using HotStreakRoad = morvi_test::RoadGame;

TEST_F(HotStreakRoad, TheSecondWinInARowStartsAPeriodThatItsWinRaisesToOne) {
  Enter(1, 100, 5, 2, 12);
  Streak()._unlock.setValue(true);
  Streak().SetTypeId(int(HotStreakProfile::Type::ContinuousWins));
  Streak()._enable.setValue(false);
  Streak().SetTimeReset(LocalClock::NowSeconds() + 3600);  // no new draw during the test
  GameState::ContinuousWinsCount = 1;                       // one win already this run
  PlayUntilFirstTap();
  Rule()->Complete();
  Run({"until popup PopupWin 60"});
  EXPECT_TRUE(Streak().Enable());
  EXPECT_EQ(Streak().WinStreak(), 1);
  EXPECT_EQ(Streak().GetLevel(), 0);
}

TEST_F(HotStreakRoad, TheThirdLossOfALossesTypeOpensTheLosePopupDirectly) {
  Enter(1, 100, 5, 2, 12);
  Streak()._unlock.setValue(true);
  Streak().SetTypeId(int(HotStreakProfile::Type::ContinuousLoss));
  Streak()._enable.setValue(false);
  Streak().SetTimeReset(LocalClock::NowSeconds() + 3600);
  GameState::ContinuousLossCount = 2;
  GameState::ContinuousWinsCount = 0;
  PlayUntilFirstTap();
  Rule()->Fail();
  Run({"until popup PopupLose 60"});
  EXPECT_TRUE(Streak().Enable());
  EXPECT_EQ(Streak().WinStreak(), 0);
  EXPECT_FALSE(IsOpen("PopupHotStreakWhenLose"));
}

TEST_F(HotStreakRoad, ALossDuringAStreakShowsTheFallThenTheLosePopup) {
  Enter(1, 100, 5, 2, 12);
  Streak().SetUnlock(true);
  Streak()._winStreak.setValue(3);
  PlayUntilFirstTap();
  // The streak's start boosters (level 1: rocket and bomb) go off before the first tap.
  for (int i = 0; i < 600 && !SessionInfo::current->SelectedBoosters.empty(); ++i) Step();
  Run({"wait 2"});
  ASSERT_EQ(Rule()->GetMode(), PlayingMode::Wait);
  Rule()->Fail();
  Run({"until popup PopupHotStreakWhenLose 60"});
  Step(2);
  EXPECT_EQ(Streak().WinStreak(), 1);
  EXPECT_FALSE(IsOpen("PopupLose"));
  Run({"until popup PopupLose 10"});
  EXPECT_FALSE(IsOpen("PopupHotStreakWhenLose"));
}

}  // namespace
