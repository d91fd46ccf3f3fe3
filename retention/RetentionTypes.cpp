#include "retention/RetentionTypes.h"

#include "engine/Templates.h"
#include "flow/popups/PopupTypes.h"
#include "retention/RetentionHub.h"
#include "retention/achievements/AchievementBackup.h"
#include "retention/achievements/CellAchievement.h"
#include "retention/cards/GiftCard.h"
#include "retention/cards/StarChestAnim.h"
#include "retention/challenge/PopupChallenge.h"
#include "retention/notification/NotificationGame.h"
#include "retention/puzzle/PopupCollectPuzzle.h"
#include "retention/quests/CellDailyQuest.h"
#include "retention/quests/PopupAchievement.h"

void RegisterRetentionTypes() {
  engine::ComponentRegistry::Register<Morvi::Notification::NotificationGame>("NotificationGame");
  engine::ComponentRegistry::Register<StarChestAnim>("StarChestAnim");
  engine::ComponentRegistry::Register<GiftCard>("GiftCard");
  PopupTypes::Register<PopupAchievement>("PopupAchievement");
  engine::ComponentRegistry::Register<Morvi::Quest::CellDailyQuest>("CellDailyQuest");
  engine::ComponentRegistry::Register<Morvi::Quest::CellAchievement>("CellAchievement");
  PopupTypes::Register<PopupChallenge>("PopupChallenge");
  PopupTypes::Register<PopupCollectPuzzle>("PopupCollectPuzzle");
  RetentionHub::Install();
  Morvi::Quest::AchievementBackup::Install();
}
