#pragma once
// The local notifications: seven come-back reminders, one a day for the coming week, renewed at
// every start, and the notice of full lives, which the lives task sends through LivesNoticeSink.
// The player can switch all of them off ("EnableNotification": missing or 1 is on). A kit scene
// singleton on the services object, reached through main().
//
// Its texts come from the game's language tables through the lives task's host (the game
// manager): reminders wait until the tables are loaded.
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "kit/content/AssistantBase.h"
#include "kit/time/DateTime.h"
#include "kit/time/LivesNoticeSink.h"

class GameNotificationsManager : public AssistantBase<GameNotificationsManager>, public LivesNoticeSink {
 public:
  static constexpr const char* ChannelId = "game_channel0";
  static constexpr const char* NewsChannelId = "news_channel2";
  static constexpr const char* ReminderChannelId = "reminder_channel1";
  static constexpr const char* kSwitchKey = "EnableNotification";
  static constexpr const char* kLivesKey = "Notification/LifeRefill";
  static constexpr const char* kSmallIcon = "notify_icon_small";
  static constexpr const char* kLargeIcon = "notify_large_icon";

  void OnConstructed() override;
  void OnDestroy() override;
  void Start() override;

  static bool IsEnableNotification();
  static void SetEnableNotification(bool enable);
  void SendNotification(int id, const std::string& title, const std::string& body, DateTime deliveryTime,
                        std::optional<int> badgeNumber, bool reschedule, const std::string& channelId,
                        const std::string& smallIcon, const std::string& largeIcon);
  std::string GetMessageNotification();
  engine::Routine IMissYouNotification();

  void ScheduleLivesNotice(DateTime delivery) override;
  void CancelLivesNotice() override;
  // The lives notice's id: a hash of its localization key, the same in every language.
  static int LivesNoticeId();
  bool remindersSent = false;
};
