// The lives task in the booted game: refills computed from the stored times across a restart,
// the notification of full lives, unlimited lives and the timer text.
#include <gtest/gtest.h>

#include "engine/services/Notifications.h"
#include "flow/FlowFixture.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "kit/time/LifeSystemTask.h"
#include "online/services/notifications/GameNotificationsManager.h"

namespace {

using engine::services::Notifications;
using flow_test::FlowFixture;

class LivesTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot();
  }
  CurrentUser::LifeSystemTask& lives() { return *user()->lifeSystem; }
  int NotificationId() { return GameNotificationsManager::LivesNoticeId(); }
  std::optional<engine::services::PendingNotification> Notice() { return Notifications::Get().Find(NotificationId()); }
};

TEST_F(LivesTest, LivesDueWhileTheGameWasClosedArriveAfterARestart) {
  user()->SetItem(ItemID::life, 2);
  lives().nextLifeTime = TrueTime::Now() + TimeSpan::FromMinutes(10);
  user()->Save();
  lives().UpdateNotification();
  ASSERT_TRUE(Notice());

  Restart(TimeSpan::FromMinutes(75));
  Step(2);
  EXPECT_EQ(user()->Item(ItemID::life), 5);  // due at +10, +40 and +70 minutes
  EXPECT_FALSE(lives().nextLifeTime.has_value());
  // Pending notices outlive the run: the one of full lives came while the game was away.
  if (const auto n = Notice()) {
    EXPECT_LE(DateTime::FromTicks(n->deliveryTicks), TrueTime::Now());
  }
}

TEST_F(LivesTest, ARefillNeverPassesTheMaximum) {
  user()->SetItem(ItemID::life, 3);
  lives().nextLifeTime = TrueTime::Now() + TimeSpan::FromMinutes(10);
  user()->Save();
  Restart(TimeSpan::FromMinutes(75));
  Step(2);
  EXPECT_EQ(user()->Item(ItemID::life), 5);
}

TEST_F(LivesTest, TheClockCatchesUpWithTimeAFrameDidNotCount) {
  // A stalled process: one frame, but the device clock moved on 40 minutes.
  user()->SetItem(ItemID::life, 3);
  lives().nextLifeTime = TrueTime::Now() + TimeSpan::FromMinutes(10);
  deviceOffset = deviceOffset + TimeSpan::FromMinutes(40);
  Step(2);
  EXPECT_EQ(user()->Item(ItemID::life), 5);
}

TEST_F(LivesTest, TheNotificationComesWhenTheLastMissingLifeArrives) {
  user()->SetItem(ItemID::life, 0);
  lives().nextLifeTime = TrueTime::Now() + TimeSpan::FromMinutes(12);
  lives().UpdateNotification();
  const auto n = Notice();
  ASSERT_TRUE(n);
  EXPECT_EQ(DateTime::FromTicks(n->deliveryTicks), TrueTime::Now() + TimeSpan::FromMinutes(132));
  EXPECT_EQ(n->title, "Morvi");
}

// The notice of full lives as the lives task sends it: when the last missing life is back, or
// cancelled while unlimited lives run.
TEST_F(LivesTest, TheLivesNoticeComesWithTheLastLifeAndGoesWithUnlimitedLives) {
  Step(2);  // the scheduler is set up at the services' start
  user()->SetItem(ItemID::life, 2);
  lives().cooldownTime = TimeSpan::FromMinutes(30);
  lives().nextLifeTime = TrueTime::Now() + TimeSpan::FromMinutes(10);
  lives().UpdateNotification();
  auto n = Notice();
  ASSERT_TRUE(n);
  // 2 of 5: the third at +10, the fourth at +40, the fifth at +70 minutes.
  EXPECT_EQ(DateTime::FromTicks(n->deliveryTicks), TrueTime::Now() + TimeSpan::FromMinutes(70));
  EXPECT_EQ(n->channel, "game_channel0");
  EXPECT_EQ(n->smallIcon, "notify_icon_small");
  EXPECT_EQ(n->largeIcon, "notify_large_icon");
  EXPECT_TRUE(n->reschedule);

  lives().unlimitedLivesEnd = TrueTime::Now() + TimeSpan::FromMinutes(60);
  lives().UpdateNotification();
  EXPECT_FALSE(Notice());
}

// The notice's id is its key's, not its text's: after a change of language the notice scheduled
// in the old one is still the one a cancel reaches.
TEST_F(LivesTest, ALanguageChangeStillCancelsTheLivesNotice) {
  Step(2);
  user()->SetItem(ItemID::life, 1);
  lives().nextLifeTime = TrueTime::Now() + TimeSpan::FromMinutes(5);
  lives().UpdateNotification();
  const auto english = Notice();
  ASSERT_TRUE(english);
  gm()->language = GameManager::Language::France;
  DataLoader::LoadLanguage(GameManager::LanguageFolder(GameManager::Language::France));
  EXPECT_NE(gm()->GetTextLocalization("Notification/LifeRefill"), english->body);
  lives().nextLifeTime.reset();
  lives().UpdateNotification();
  EXPECT_FALSE(Notice());
}

TEST_F(LivesTest, TheNotificationIdIsTheSameInEveryRun) {
  EXPECT_EQ(
      CurrentUser::LifeSystemTask::NotificationId("Your lives are full again. Come back and play!"),
      CurrentUser::LifeSystemTask::NotificationId(std::string("Your lives are full again. ") + "Come back and play!"));
  EXPECT_EQ(CurrentUser::LifeSystemTask::NotificationId("a"), int(0xe40c292c & 0x7fffffff));  // FNV-1a of "a"
}

TEST_F(LivesTest, UnlimitedMinutesAddToTheRunningEnd) {
  user()->SetItem(ItemID::life, 2);
  lives().unlimitedLivesEnd = TrueTime::Now() + TimeSpan::FromMinutes(20);
  gm()->SaveItems(ItemID::UnlimitedLive, 90, "VideoAds", "MenuScene_Test", {});
  EXPECT_EQ(*lives().unlimitedLivesEnd, TrueTime::Now() + TimeSpan::FromMinutes(110));
  EXPECT_EQ(user()->Item(ItemID::life), 5);
  // Lives are not burnt while unlimited lives run, and the player may play at 0.
  lives().BurnLife();
  EXPECT_EQ(user()->Item(ItemID::life), 5);
}

TEST_F(LivesTest, FullMeansAtTheMaximum) {
  user()->SetItem(ItemID::life, 2);
  lives().nextLifeTime.reset();
  EXPECT_FALSE(lives().IsFull());  // below the maximum, even before a refill started
  user()->SetItem(ItemID::life, 5);
  lives().nextLifeTime = TrueTime::Now() + TimeSpan::FromMinutes(3);
  EXPECT_TRUE(lives().IsFull());
  user()->SetItem(ItemID::lifeslot, 6);
  EXPECT_FALSE(lives().IsFull());
}

TEST_F(LivesTest, BurningAFullBarStartsARefillWithinASecond) {
  lives().BurnLife();
  EXPECT_EQ(user()->Item(ItemID::life), 4);
  StepSeconds(1.1);
  ASSERT_TRUE(lives().nextLifeTime.has_value());
  EXPECT_EQ(lives().GetTimer(), "00:29:59");
  user()->SetItem(ItemID::life, 0);
  lives().BurnLife();
  EXPECT_EQ(user()->Item(ItemID::life), 0);
}

struct TimerCase {
  TimeSpan span;
  const char* text;
};

class TimerTextTest : public testing::TestWithParam<TimerCase> {};

TEST_P(TimerTextTest, ShowsWholeHoursMinutesAndSeconds) {
  EXPECT_EQ(CurrentUser::LifeSystemTask::FormatSpan(GetParam().span), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Spans, TimerTextTest,
                         testing::Values(TimerCase{TimeSpan::FromSeconds(29 * 60 + 59), "00:29:59"},
                                         TimerCase{TimeSpan::FromMinutes(150), "02:30:00"},
                                         TimerCase{TimeSpan::FromHours(26), "26:00:00"},
                                         TimerCase{TimeSpan::FromSeconds(6310), "01:45:10"}));

TEST_F(LivesTest, UnlimitedTimerShowsTheTimeToItsEnd) {
  lives().SetUnlimitedLives(2, 30);
  EXPECT_EQ(lives().GetTimer(), "02:30:00");
  StepSeconds(1.5);
  scene()->RefreshLifeBar();
  EXPECT_TRUE(scene()->imgUnlimitedLives->gameObject()->activeSelf());
  EXPECT_FALSE(scene()->txtLifeValue->gameObject()->activeSelf());
  EXPECT_EQ(scene()->txtLifeTime->text, "02:29:58");
}

TEST_F(LivesTest, TheLifeElementKeepsTicksInBothForms) {
  lives().nextLifeTime = DateTime::FromTicks(638000000000000002);
  lives().unlimitedLivesEnd.reset();
  pugi::xml_document doc;
  lives().Serialize(doc.append_child("life"));
  EXPECT_STREQ(doc.child("life").attribute("time").value(), "638000000000000002");
  EXPECT_FALSE(doc.child("life").attribute("unlimited"));
  CurrentUser::LifeSystemTask back(nullptr);
  back.Deserialize(doc.child("life"));
  EXPECT_EQ(back.nextLifeTime, lives().nextLifeTime);
  EXPECT_FALSE(back.unlimitedLivesEnd);
  const auto json = lives().Serialize();
  EXPECT_TRUE(json["unlimited"].is_null());
  back.Deserialize(json);
  // The dictionary form goes through a double: exact to the 100 ns tick up to 2^53 ticks only.
  EXPECT_NEAR(double(back.nextLifeTime->ticks), double(lives().nextLifeTime->ticks), 128);
}

}  // namespace
