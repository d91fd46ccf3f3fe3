/*
 * Passes the flow's events on to the managers of achievements, daily quests, chests and puzzle
 * pictures, and keeps no data of its own. Install hands one shared object to the service. OnBoot
 * drops the managers' earlier state, so it has to run before Load, not after it. Load starts the
 * reading of records, OnUpdate drives the quest clock, and OnLevelEnd with the small handlers
 * turns game events into hook calls.
 */
#include "retention/RetentionHub.h"

#include "flow/manager/GameManager.h"
#include "online/services/remote/FirebaseRemoteManager.h"
#include "retention/achievements/AchievementManager.h"
#include "retention/chests/LevelRewardManager.h"
#include "retention/chests/StarChestManager.h"
#include "retention/puzzle/PuzzleCutCache.h"
#include "retention/puzzle/PuzzleData.h"
#include "retention/quests/DailyQuestManager.h"
#include "retention/spin/SpinData.h"

using Kind = Morvi::Quest::ETypeAchievement;
using Quest = Morvi::Quest::ETypeDailyQuest;

void RetentionHub::Install() {
  // The hub is a function static, so the pointer given to the service stays valid after this call
  // and a repeated call passes the same address.
  static RetentionHub hub;
  RetentionService::Use(&hub);
}

void RetentionHub::OnBoot() {
  AchievementManager::Drop();
  DailyQuestManager::Drop();
  StarChestManager::Drop();
  LevelRewardManager::Drop();
  SpinData::Drop();
  PuzzleCutCache::Clear();
}

void RetentionHub::Load(engine::Component* host) {
  // The loading routines outlive the splash screen that asks for them.
  engine::Component* runner = host;
  // A null host stays null even when a GameManager exists, which makes the achievements load
  // within this call instead of one a frame.
  if (GameManager* gm = GameManager::instance(); gm && host) runner = gm;
  AchievementManager::Instance().Load(runner);
  DailyQuestManager::Instance().Load(runner);
  PuzzleData::Load();
}

void RetentionHub::OnUpdate(float deltaTime) {
  DailyQuestManager::Instance().OnUpdate(deltaTime);
  // The running puzzle picture is cut ahead of its popup.
  PuzzleCutCache::Prepare();
}

void RetentionHub::OnLevelEnd(const LevelEndReport& r) {
  DailyQuestManager& quests = DailyQuestManager::Instance();
  AchievementManager& achievements = AchievementManager::Instance();
  int boosters = 0;
  // The id ranges overlap on purpose of the counts: ids 12, 5 and 5 give one match step for 12,
  // three clear steps and a booster count of 2.
  for (ItemID e : r.achievedItemList) {
    const int id = int(e);
    if (id >= 11 && id <= 17) quests.Add(Quest::MATCH_XVALUE_YCOLOR_CANDIES, id, 1);
    quests.Add(Quest::CLEAR_XVALUE_YITEMS_OBJECTS, id, 1);
    if (id >= 2 && id <= 10) ++boosters;
  }
  for (ItemID e : r.createItemList)
    if (int(e) >= 18 && int(e) <= 20) quests.Add(Quest::CREATE_XVALUE_YITEMS_CANDIES, int(e), 1);
  achievements.Add(Kind::BOOSTER, boosters);
  // Items and boosters above count for a loss as well. A loss then adds to its level's fail
  // counter and leaves, so stars, score and level progress come from wins.
  if (!r.won) {
    achievements.FailSameLevel(r.level);
    return;
  }
  achievements.CompareWithRequireScore(Kind::COMPLETE_LEVEL_LESS_THAN, r.movesUsed);
  achievements.OnAchievementLevel(r.level);
  achievements.Add(Kind::STAR, r.stars);
  quests.Add(Quest::COLLECT_X_STARS, int(ItemID::STAR), r.stars);
  if (r.wonOnLastMove) achievements.Add(Kind::COMPLETE_LEVEL_IN_LAST_MOVE, 1);
  achievements.Add(Kind::SCORE, r.score);
}

int RetentionHub::TotalQuestComplete() const {
  return AchievementManager::Instance().TotalQuestComplete() + DailyQuestManager::Instance().TotalQuestComplete();
}

void RetentionHub::OnPiggyBankOpened() { AchievementManager::Instance().Add(Kind::OPEN_PIGGY_BANK, 1); }

void RetentionHub::OnRewardedVideo() { AchievementManager::Instance().Add(Kind::ADS_REWARDED, 1); }

void RetentionHub::OnLevelWon(int stars, int levelPassed) {
  LevelRewardManager::instance().AchieveReward(levelPassed);
  StarChestManager::Instance().OnLevelWon(stars, FirebaseRemoteManager::isShowCollectStarChest());
}

void RetentionHub::OnContinueThroughMenu() { StarChestManager::Instance().levelContinue = true; }

int RetentionHub::StarsToCollect() const { return StarChestManager::Instance().StarUp(); }

void RetentionHub::LoadLevelRewards() { LevelRewardManager::instance().Load(); }
