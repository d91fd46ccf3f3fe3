#include "retention/RetentionTypes.h"

#include "engine/Templates.h"
#include "retention/RetentionHub.h"
#include "retention/achievements/AchievementBackup.h"
#include "retention/achievements/CellAchievement.h"
#include "retention/challenge/PopupChallenge.h"
#include "retention/notification/NotificationGame.h"
#include "retention/puzzle/PopupCollectPuzzle.h"
#include "retention/quests/CellDailyQuest.h"
#include "retention/quests/PopupAchievement.h"

void RegisterRetentionTypes() {
  engine::ComponentRegistry::Register<Morvi::Notification::NotificationGame>("NotificationGame");
  engine::ComponentRegistry::Register<PopupAchievement>("PopupAchievement");
  engine::ComponentRegistry::Register<Morvi::Quest::CellDailyQuest>("CellDailyQuest");
  engine::ComponentRegistry::Register<Morvi::Quest::CellAchievement>("CellAchievement");
  engine::ComponentRegistry::Register<PopupChallenge>("PopupChallenge");
  engine::ComponentRegistry::Register<PopupCollectPuzzle>("PopupCollectPuzzle");
  RetentionHub::Install();
  Morvi::Quest::AchievementBackup::Install();
}
