#include "retention/RetentionTypes.h"

#include "engine/Templates.h"
#include "retention/RetentionHub.h"
#include "retention/achievements/AchievementBackup.h"
#include "retention/notification/NotificationGame.h"

void RegisterRetentionTypes() {
  engine::ComponentRegistry::Register<Morvi::Notification::NotificationGame>("NotificationGame");
  RetentionHub::Install();
  Morvi::Quest::AchievementBackup::Install();
}
