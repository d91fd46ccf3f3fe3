/*
 * Makes the retention classes known by name and then connects the retention services. Plain
 * components go to the engine's component registry and popups to the popup registry, and each
 * class is tied there to a string. After the registrations the hub becomes the flow's retention
 * service and the achievements join the cloud backup. Nothing is loaded here; the records are read
 * later through the hub's Load.
 */
#include "retention/RetentionTypes.h"

#include "engine/Templates.h"
#include "flow/popups/PopupTypes.h"
#include "retention/RetentionHub.h"
#include "retention/achievements/AchievementBackup.h"
#include "retention/achievements/CellAchievement.h"
#include "retention/cards/GiftCard.h"
#include "retention/cards/StarChestAnim.h"
#include "retention/challenge/PopupChallenge.h"
#include "retention/chests/ButtonLevelReward.h"
#include "retention/chests/PopupChestGuide.h"
#include "retention/chests/PopupLevelReward.h"
#include "retention/chests/PopupStarChest.h"
#include "retention/chests/StarChestButton.h"
#include "retention/dailygift/DailyGiftCard.h"
#include "retention/dailygift/DailyGiftPopup.h"
#include "retention/notification/NotificationGame.h"
#include "retention/puzzle/PopupCollectPuzzle.h"
#include "retention/quests/CellDailyQuest.h"
#include "retention/quests/PopupAchievement.h"
#include "retention/spin/PopupSpin.h"
#include "retention/streak/PopupHotStreak.h"
#include "retention/streak/PopupHotStreakWhenLose.h"

// The names are plain strings, so renaming a class does not rename its entry. Classes inside a
// namespace are entered without it, for example Morvi::Quest::CellAchievement as
// "CellAchievement", so two classes of the same short name would share one string.
void RegisterRetentionTypes() {
  engine::ComponentRegistry::Register<Morvi::Notification::NotificationGame>("NotificationGame");
  engine::ComponentRegistry::Register<StarChestAnim>("StarChestAnim");
  engine::ComponentRegistry::Register<GiftCard>("GiftCard");
  PopupTypes::Register<PopupHotStreak>("PopupHotStreak");
  PopupTypes::Register<PopupHotStreakWhenLose>("PopupHotStreakWhenLose");
  engine::ComponentRegistry::Register<SpinUI>("SpinUI");
  PopupTypes::Register<PopupSpin>("PopupSpin");
  engine::ComponentRegistry::Register<StarChestButton>("StarChestButton");
  engine::ComponentRegistry::Register<ButtonLevelReward>("ButtonLevelReward");
  PopupTypes::Register<PopupStarChestGuide>("PopupStarChestGuide");
  PopupTypes::Register<PopupLevelRewardGuide>("PopupLevelRewardGuide");
  PopupTypes::Register<PopupStarChest>("PopupStarChest");
  PopupTypes::Register<PopupLevelReward>("PopupLevelReward");
  engine::ComponentRegistry::Register<DailyGiftCard>("DailyGiftCard");
  PopupTypes::Register<DailyGiftPopup>("DailyGiftPopup");
  PopupTypes::Register<PopupAchievement>("PopupAchievement");
  engine::ComponentRegistry::Register<Morvi::Quest::CellDailyQuest>("CellDailyQuest");
  engine::ComponentRegistry::Register<Morvi::Quest::CellAchievement>("CellAchievement");
  PopupTypes::Register<PopupChallenge>("PopupChallenge");
  PopupTypes::Register<PopupCollectPuzzle>("PopupCollectPuzzle");
  RetentionHub::Install();
  // This gives the database manager a part that looks achievements up when it is asked to fill or
  // apply a record, so no achievement has to be loaded yet.
  Morvi::Quest::AchievementBackup::Install();
}
