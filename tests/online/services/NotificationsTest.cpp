// Local notifications: the week of come-back reminders renewed at every start, the switch, and
// the scheduler's pending list kept in the data folder across runs.
#include "ServicesFixture.h"

namespace online_test {
namespace {

class NotificationsTest : public ServicesFixture {};

TEST_F(NotificationsTest, TheFirstStartSchedulesOneReminderADayForAWeek) {
  // The profile has to be open before the managers start.
  OpenProfile();
  Start();
  Step(3);
  ASSERT_TRUE(GameNotificationsManager::main()->remindersSent);
  const auto pending = Notifications::Get().Pending();
  ASSERT_EQ(pending.size(), 7u);
  // The id is also the number of days ahead: with the clock at 1 June 10:00, reminder 1 is due on
  // 2 June and reminder 7 on 8 June, at 10:00 too.
  for (int id = 1; id <= 7; ++id) {
    SCOPED_TRACE(id);
    const auto n = Notifications::Get().Find(id);
    ASSERT_TRUE(n);
    EXPECT_EQ(DateTime::FromTicks(n->deliveryTicks), kToday + TimeSpan::FromDays(id));
    EXPECT_EQ(n->title, "Morvi");
    EXPECT_EQ(n->channel, "game_channel0");
    EXPECT_EQ(n->smallIcon, "notify_icon_small");
    EXPECT_EQ(n->largeIcon, "notify_large_icon");
    EXPECT_TRUE(n->reschedule);
    EXPECT_FALSE(n->badgeNumber);
    // Which of the four texts a day gets is left open. The "en:" in front comes from FakeHost, so
    // it proves that the text went through the localization call.
    EXPECT_TRUE(n->body == "en:Notification/DailyGift_Notification" || n->body == "en:Notification/KeepPlayingToday" ||
                n->body == "en:Notification/WeMissYouSoMuch" || n->body == "en:Notification/LongTimeNoSee")
        << n->body;
  }
  // Compared as a whole list, so the order of the channels counts as well as their texts.
  const std::vector<NotificationChannel> channels = {
      {"game_channel0", "Default Game Channel", "Generic notifications"},
      {"news_channel2", "News Channel", "News feed notifications"},
      {"reminder_channel1", "Reminder Channel", "Reminder notifications"}};
  EXPECT_EQ(notifications->channels(), channels);
}

TEST_F(NotificationsTest, RemindersWaitForTheLanguageTables) {
  // Has to be set before Start, or the reminders would go out in the first frames.
  host.loaded = false;
  OpenProfile();
  Start();
  Step(10);
  EXPECT_TRUE(Notifications::Get().Pending().empty());
  host.loaded = true;
  // No restart is needed: the manager keeps waiting and schedules once the tables are there.
  Step(2);
  EXPECT_EQ(Notifications::Get().Pending().size(), 7u);
}

// Off cancels everything pending; on schedules nothing by itself, the next start does.
TEST_F(NotificationsTest, SwitchingOffCancelsAllAndTheNextStartAfterSwitchingOnRenewsThem) {
  OpenProfile();
  Start();
  Step(3);
  // One notice beside the seven reminders, so the count of eight shows that switching off clears
  // more than the reminders.
  GameNotificationsManager::main()->ScheduleLivesNotice(kToday + TimeSpan::FromMinutes(70));
  ASSERT_EQ(Notifications::Get().Pending().size(), 8u);
  GameNotificationsManager::SetEnableNotification(false);
  EXPECT_FALSE(GameNotificationsManager::IsEnableNotification());
  EXPECT_TRUE(Notifications::Get().Pending().empty());
  // The switch is kept across the restart, so this start schedules nothing.
  Restart(TimeSpan::FromHours(1));
  Step(3);
  EXPECT_TRUE(Notifications::Get().Pending().empty());  // off: nothing is scheduled

  GameNotificationsManager::SetEnableNotification(true);
  EXPECT_TRUE(Notifications::Get().Pending().empty());
  Restart(TimeSpan::FromHours(1));
  Step(3);
  EXPECT_EQ(Notifications::Get().Pending().size(), 7u);
  // Counted from the latest start: two restarts of an hour each put the clock at 12:00, so
  // reminder 1 is due at 12:00 the next day.
  EXPECT_EQ(DateTime::FromTicks(Notifications::Get().Find(1)->deliveryTicks),
            kToday + TimeSpan::FromHours(2) + TimeSpan::FromDays(1));
}

TEST_F(NotificationsTest, PendingNotificationsOutliveTheRun) {
  OpenProfile();
  Start();
  Step(3);
  LocalNotifications next;  // another process on the same data folder
  // The list is read back from the file, with no call to save it beforehand.
  next.SetFile(dir + "/notifications.json");
  EXPECT_EQ(next.Pending(), Notifications::Get().Pending());
  EXPECT_EQ(next.Pending().size(), 7u);
}

TEST_F(NotificationsTest, ARefusingSchedulerLeavesNothingPendingAndTheGameGoesOn) {
  // Set before Start, so the very first reminder is already refused.
  notifications->faults()->Set("Schedule", {FaultOutcome::Fail, 0});
  OpenProfile();
  Start();
  Step(3);
  // Says that the round was gone through, not that the scheduler accepted anything.
  EXPECT_TRUE(GameNotificationsManager::main()->remindersSent);
  EXPECT_TRUE(Notifications::Get().Pending().empty());
}

// Push messages: what arrives is only said to have arrived.
TEST_F(NotificationsTest, PushTokensAndMessageBodiesAreNeverLogged) {
  // Captures from before the start, so that a token logged while the managers come up would be
  // seen.
  CaptureLog();
  OpenProfile();
  Start();
  Step(2);
  FirebaseMessagingManager* push = FirebaseMessagingManager::Instance();
  ASSERT_TRUE(push->IsInit);
  EXPECT_TRUE(messaging->registrationEnabled());
  Step(2);
  EXPECT_EQ(push->tokensReceived, 1);
  PushMessage message;
  message.hasNotification = true;
  message.notificationBody = "secret body 4711";
  message.notificationTitle = "Title";
  messaging->Deliver(message);
  EXPECT_EQ(push->messagesReceived, 0);  // never inside the call
  // The message is queued by Deliver and handed over in the next frame.
  Step();
  EXPECT_EQ(push->messagesReceived, 1);
  // These two lines prove that the capture works; without them the checks for absent text would
  // pass on an empty log.
  EXPECT_TRUE(Logged("Received Registration Token"));
  EXPECT_TRUE(Logged("Received a new message"));
  EXPECT_FALSE(Logged("secret body 4711"));
  // An empty token would be found in any captured line, so the check after this one needs a real
  // one.
  ASSERT_FALSE(messaging->lastToken.empty());
  EXPECT_FALSE(Logged(messaging->lastToken));
}

}  // namespace
}  // namespace online_test
