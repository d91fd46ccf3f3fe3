/*
 * Schedules and cancels the game's local notifications. On construction the object makes itself
 * the lives task's sink and initialises the scheduler; Start then launches the routine that queues
 * the reminders once the texts can be read. Reminders and the lives notice both go through
 * SendNotification, where the player's switch is checked. Titles and texts come from the lives
 * task's host and are empty while there is none.
 */
#include "online/services/notifications/GameNotificationsManager.h"

#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/services/Notifications.h"
#include "kit/time/LifeSystemTask.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

using engine::services::NotificationChannel;
using engine::services::Notifications;

namespace {

LifeTaskHost* Host() { return CurrentUser::LifeSystemTask::host; }

std::string Text(const std::string& key) {
  LifeTaskHost* host = Host();
  return host ? host->LocalizedText(key) : std::string();
}

std::string Title() {
  LifeTaskHost* host = Host();
  return host ? host->AppName() : std::string();
}

}  // namespace

void GameNotificationsManager::OnConstructed() {
  AssistantBase::OnConstructed();
  LivesNoticeSink::current = this;
  // The scheduler is ready before the lives task's first step asks it to cancel a notice.
  Notifications::Get().Initialize({
      {ChannelId, "Default Game Channel", "Generic notifications"},
      {NewsChannelId, "News Channel", "News feed notifications"},
      {ReminderChannelId, "Reminder Channel", "Reminder notifications"},
  });
}

void GameNotificationsManager::OnDestroy() {
  // Cleared only if it still points here, so another sink that took over stays in place.
  if (LivesNoticeSink::current == this) LivesNoticeSink::current = nullptr;
}

void GameNotificationsManager::Start() { StartCoroutine(IMissYouNotification(), "IMissYouNotification"); }

bool GameNotificationsManager::IsEnableNotification() {
  return !engine::PlayerPrefs::HasKey(kSwitchKey) || engine::PlayerPrefs::GetInt(kSwitchKey) == 1;
}

void GameNotificationsManager::SetEnableNotification(bool enable) {
  engine::PlayerPrefs::SetInt(kSwitchKey, enable ? 1 : 0);
  engine::PlayerPrefs::Save();
  // Switching off also drops what is already queued. Switching on queues nothing by itself: the
  // reminders return when IMissYouNotification next runs.
  if (!enable) Notifications::Get().CancelAll();
}

void GameNotificationsManager::SendNotification(int id, const std::string& title, const std::string& body,
                                                DateTime deliveryTime, std::optional<int> badgeNumber, bool reschedule,
                                                const std::string& channelId, const std::string& smallIcon,
                                                const std::string& largeIcon) {
  if (!IsEnableNotification()) return;
  engine::services::PendingNotification n;
  n.id = id;
  n.title = title;
  n.body = body;
  // Both callers in this class pass an empty channel and so land in ChannelId.
  n.channel = channelId.empty() ? ChannelId : channelId;
  n.deliveryTicks = deliveryTime.ticks;
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  n.badgeNumber = badgeNumber;
  n.reschedule = reschedule;
  if (!Notifications::Get().Schedule(n)) engine::Log::Info("the notification {} was not scheduled", id);
}

// All four texts are looked up before one is drawn; a drawn text that is empty is replaced by the
// daily gift text. Each call makes one draw, so neighbouring days can get the same text.
std::string GameNotificationsManager::GetMessageNotification() {
  const std::vector<std::string> texts = {Text("Notification/DailyGift_Notification"),
                                          Text("Notification/KeepPlayingToday"), Text("Notification/WeMissYouSoMuch"),
                                          Text("Notification/LongTimeNoSee")};
  const std::string& drawn = texts[size_t(engine::Random::Range(0, int(texts.size())))];
  return drawn.empty() ? Text("Notification/DailyGift_Notification") : drawn;
}

// Waits a frame at a time, without a time limit, for the host, its language tables and the
// scheduler; texts read earlier could come back empty.
engine::Routine GameNotificationsManager::IMissYouNotification() {
  while (!Host() || !Host()->TablesLoaded() || !Notifications::Get().Initialized()) co_await engine::NextFrame();
  std::vector<std::string> texts;
  for (int id = 1; id <= 7; ++id) texts.push_back(GetMessageNotification());
  // Read once for all seven, which keeps them exactly a day apart: a start on Monday at 18:00 puts
  // id 1 on Tuesday at 18:00 and id 7 on the next Monday at 18:00.
  const DateTime now = FirebaseAnalyticsManager::Now();
  for (int id = 1; id <= 7; ++id)
    SendNotification(id, Title(), texts[size_t(id - 1)], now + TimeSpan::FromDays(id), std::nullopt, true, "",
                     kSmallIcon, kLargeIcon);
  // Set even when the switch is off and SendNotification returned without scheduling.
  remindersSent = true;
}

// Scheduling and cancelling both take the id from here, so a cancel finds the notice without a
// stored id.
int GameNotificationsManager::LivesNoticeId() { return CurrentUser::LifeSystemTask::NotificationId(kLivesKey); }

void GameNotificationsManager::ScheduleLivesNotice(DateTime delivery) {
  // The text is fixed now, in the language loaded at this moment, not at delivery.
  SendNotification(LivesNoticeId(), Title(), Text(kLivesKey), delivery, std::nullopt, true, "", kSmallIcon, kLargeIcon);
}

void GameNotificationsManager::CancelLivesNotice() { Notifications::Get().Cancel(LivesNoticeId()); }
