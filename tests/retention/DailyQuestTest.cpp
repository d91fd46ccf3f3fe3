// The daily quests in the booted game: the first run's reset and draw, the rolling 6-hour reset
// on the device clock, the one swap, stored slot numbers the game never wrote, progress reports
// (a goal reached once, the unlock level, reports that come before the records) and the claim.
#include <gtest/gtest.h>

#include "retention/RetentionFixture.h"

namespace {

using Morvi::Quest::EQuest;
using Morvi::Quest::ETypeDailyQuest;
using retention_test::RetentionFixture;

std::int64_t Seconds(DateTime t) { return t.ticks / TimeSpan::TicksPerSecond; }

class DailyQuestTest : public RetentionFixture {};

TEST_F(DailyQuestTest, TheFirstRunResetsDrawsThreeAndCountsDownSixHoursThenResetsWhenTheClockPassesIt) {
  const std::int64_t before = Seconds(DailyQuestManager::Now());
  Boot();
  DailyQuestManager& q = quests();
  ASSERT_TRUE(q.isInit);
  // The reset moment is 21600 s after the reset that the first load ran.
  EXPECT_GE(q.TimeReset(), before + 21600);
  EXPECT_LE(q.TimeReset(), Seconds(DailyQuestManager::Now()) + 21600);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_GE(q.IDQuests[size_t(slot)], 0);
    EXPECT_LT(q.IDQuests[size_t(slot)], 11);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(DailyQuestManager::kSaveIDQuests[slot], -1), q.IDQuests[size_t(slot)]);
    ASSERT_NE(q.Step(slot), nullptr) << "every shipped record loads";
  }
  // The second after the reset reads a whole period less one second.
  const std::string first = q.strTimeReset;
  for (int i = 0; i < 120 && q.strTimeReset == first; ++i) Step();
  EXPECT_EQ(q.strTimeReset, "05:59:59");

  const std::int64_t firstReset = q.TimeReset();
  q.Step(0)->SetScored(7);
  q.Step(0)->SetState(EQuest::DONE);
  // The device clock jumps six hours: the next second resets and draws again.
  deviceOffset = deviceOffset + TimeSpan::FromMinutes(360);
  for (int i = 0; i < 120 && q.TimeReset() == firstReset; ++i) Step();
  EXPECT_GT(q.TimeReset(), firstReset + 21600 - 2);
  EXPECT_EQ(q.Step(0)->Scored(), 0);
  EXPECT_EQ(q.Step(0)->State(), EQuest::DOING);
  const std::string atReset = q.strTimeReset;
  for (int i = 0; i < 120 && q.strTimeReset == atReset; ++i) Step();
  EXPECT_EQ(q.strTimeReset, "05:59:59");
}

TEST_F(DailyQuestTest, AClockSetBackShowsTheDaysLeftAndARestartAfterTheMomentResetsOnLoad) {
  Boot();
  const std::int64_t reset = quests().TimeReset();
  // Started again with the device clock three days back: the reset is further away than a day.
  Restart(TimeSpan::FromDays(-3));
  StepSeconds(1);
  EXPECT_EQ(quests().TimeReset(), reset);
  EXPECT_EQ(quests().strTimeReset, "3");
  // Started again past the moment: the load itself resets.
  Restart(TimeSpan::FromDays(3) + TimeSpan::FromHours(7));
  EXPECT_GT(quests().TimeReset(), reset);
}

TEST_F(DailyQuestTest, TheSwapWorksOnceAndKeepsTheProgressOfTheOtherSlotWithTheSameRecord) {
  Boot();
  StandAt(10);
  PutQuest(0, 3);
  PutQuest(1, 3);
  quests().Step(0)->SetScored(12);
  quests().Step(1)->SetScored(20);
  int removed = 0;
  quests().OnQuestRemoved = [&] { ++removed; };
  ASSERT_TRUE(quests().IsReadyRemoveQuest());
  quests().RemoveQuest(DailyQuestManager::EDifficulty::NORMAL);
  EXPECT_NE(quests().IDQuests[1], 3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("DailyQuest2", -1), quests().IDQuests[1]);
  EXPECT_EQ(quests().StepOf(3, 0)->Scored(), 12) << "slot EASY still holds record 3";
  EXPECT_EQ(quests().StepOf(3, 1)->Scored(), 0);
  EXPECT_EQ(removed, 1);
  EXPECT_FALSE(quests().IsReadyRemoveQuest());
  // Never again, not even after a reset.
  quests().RemoveQuest(DailyQuestManager::EDifficulty::HARD);
  deviceOffset = deviceOffset + TimeSpan::FromHours(7);
  StepSeconds(1.1);
  EXPECT_FALSE(quests().IsReadyRemoveQuest());
  quests().RemoveQuest(DailyQuestManager::EDifficulty::HARD);
  EXPECT_EQ(removed, 1);
}

TEST_F(DailyQuestTest, StoredSlotNumbersOutsideTheRecordsReadAsUnset) {
  Boot();
  engine::PlayerPrefs::SetInt("DailyQuest1", 4);
  engine::PlayerPrefs::SetInt("DailyQuest2", 42);
  engine::PlayerPrefs::SetInt("DailyQuest3", -5);
  DailyQuestManager::Drop();
  EXPECT_EQ(quests().IDQuests, (std::array<int, 3>{4, 0, 0}));
}

TEST_F(DailyQuestTest, AGoalReachedTurnsDoneOnceWithOneBannerAndOneEvent) {
  Boot();
  StandAt(10);
  PutQuest(0, 0);  // match green chips, EASY: 40
  PutQuest(1, 9);  // clear green chips, NORMAL: 120
  PutQuest(2, 6);  // line bombs
  int changes = 0;
  gm()->OnTotalQuestCompleteChange.Add([&] { ++changes; });
  gm()->stackNotification.clear();
  for (int i = 0; i < 39; ++i) quests().Add(ETypeDailyQuest::MATCH_XVALUE_YCOLOR_CANDIES, 11, 1);
  EXPECT_EQ(quests().Step(0)->State(), EQuest::DOING);
  quests().Add(ETypeDailyQuest::MATCH_XVALUE_YCOLOR_CANDIES, 11, 1);
  EXPECT_EQ(quests().Step(0)->State(), EQuest::DONE);
  // More progress of a DONE step is kept and raises nothing more.
  quests().Add(ETypeDailyQuest::MATCH_XVALUE_YCOLOR_CANDIES, 11, 5);
  quests().Add(ETypeDailyQuest::MATCH_XVALUE_YCOLOR_CANDIES, 12, 5);  // orange counts nowhere
  EXPECT_EQ(quests().Step(0)->Scored(), 45);
  ASSERT_EQ(gm()->stackNotification.size(), 1u);
  EXPECT_EQ(gm()->stackNotification[0].etype, NotificationData::EType::DailyQuest);
  EXPECT_EQ(gm()->stackNotification[0].record, 0);
  EXPECT_EQ(gm()->stackNotification[0].step, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Events("dailyQuestCompleted").size(), 1u);
  EXPECT_EQ(quests().TotalQuestComplete(), 1);

  // The claim pays the step's first reward entry once and counts a daily quest for the achievements.
  const int coins = user()->Item(ItemID::coin);
  Morvi::Quest::Child& step = *quests().Step(0);
  EXPECT_TRUE(quests().Claim(step, "ClaimDailyQuest", "test"));
  EXPECT_FALSE(quests().Claim(step, "ClaimDailyQuest", "test"));
  EXPECT_EQ(user()->Item(ItemID::coin), coins + step.ValueItems[0]);
  EXPECT_EQ(step.State(), EQuest::COMPLETE);
  EXPECT_EQ(quests().TotalQuestComplete(), 0);
  Morvi::Quest::Achievement* daily = achievements().ByNumber(4);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->ScoredAchievement(), 1);
}

TEST_F(DailyQuestTest, BelowTheUnlockLevelNothingCountsAndNothingIsClaimable) {
  Boot();
  StandAt(5);  // daily quests open at 6
  PutQuest(0, 0);
  quests().Add(ETypeDailyQuest::MATCH_XVALUE_YCOLOR_CANDIES, 11, 100);
  EXPECT_EQ(quests().Step(0)->Scored(), 0);
  quests().Step(0)->SetState(EQuest::DONE);
  EXPECT_EQ(quests().TotalQuestComplete(), 0);
}

TEST_F(DailyQuestTest, ReportsBeforeTheRecordsAreLoadedAreCountedOnceTheyAre) {
  Boot();
  StandAt(10);
  PutQuest(0, 0);
  DailyQuestManager::Drop();
  quests().Add(ETypeDailyQuest::MATCH_XVALUE_YCOLOR_CANDIES, 11, 3);
  EXPECT_EQ(quests().Step(0), nullptr);
  quests().Load(gm());
  for (int i = 0; i < 20 && !quests().isInit; ++i) Step();
  ASSERT_TRUE(quests().isInit);
  EXPECT_EQ(quests().Step(0)->Scored(), 3);
}

}  // namespace
