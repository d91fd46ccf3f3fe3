/*
 * Writes the daily quests, achievements, banner, chests, streak, spin and puzzle into the caller's
 * JSON object, each block from its own manager or profile. Sources that may not exist yet are
 * tested first and give null or an empty list, so it can run before a scene or a profile is there.
 * The small helpers at the top turn enum values into the words that get printed.
 */
#include "app/common/RetentionState.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/SpinProfile.h"
#include "kit/time/LocalClock.h"
#include "kit/values/EnumText.h"
#include "kit/values/ItemID.h"
#include "retention/achievements/AchievementManager.h"
#include "retention/chests/LevelRewardManager.h"
#include "retention/chests/StarChestManager.h"
#include "retention/notification/NotificationGame.h"
#include "retention/quests/DailyQuestManager.h"

namespace retention_state {

namespace {
// Any value other than COMPLETE and DONE reads as DOING, so a state added to the enum would print
// as DOING until it gets a case here.
const char* StateName(Morvi::Quest::EQuest s) {
  switch (s) {
    case Morvi::Quest::EQuest::COMPLETE:
      return "COMPLETE";
    case Morvi::Quest::EQuest::DONE:
      return "DONE";
    default:
      return "DOING";
  }
}
// The range test guards the array index: 3 gives "stars", while 4 or -1 gives "?".
const char* KindName(int type) {
  static constexpr const char* names[] = {"match", "create", "clear", "stars"};
  return type >= 0 && type < 4 ? names[type] : "?";
}
}  // namespace

void Describe(nlohmann::ordered_json& j) {
  DailyQuestManager& quests = DailyQuestManager::Instance();
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  if (quests.isInit)
    for (int slot = 0; slot < 3; ++slot) {
      const Morvi::Quest::DailyQuest* q = quests.Quest(slot);
      const Morvi::Quest::Child* step = quests.Step(slot);
      // A slot without a quest or a current step still takes its place as null, so the position in
      // the array stays the slot number: with slot 1 missing, the list is an object, null, an
      // object.
      if (!q || !step) {
        list.push_back(nullptr);
        continue;
      }
      list.push_back({{"slot", DailyQuestManager::SlotName(slot)},
                      {"record", quests.IDQuests[size_t(slot)]},
                      {"kind", KindName(q->TypeQuest)},
                      {"item", ToString(ItemID(q->SpecialType))},
                      {"scored", step->Scored()},
                      {"require", step->ScoreRequire},
                      {"state", StateName(step->State())}});
    }
  j["quests"] = list;
  j["questsReset"] = quests.strTimeReset;
  j["questSwap"] = quests.IsReadyRemoveQuest();
  j["achievements"] = AchievementManager::Instance().TotalQuestComplete();
  nlohmann::ordered_json banner = nullptr;
  GameManager* gm = GameManager::instance();
  // The banner stays null unless the scene's notification is a NotificationGame that either holds
  // data or is not ready yet.
  if (BaseScene* scene = gm ? gm->baseScene() : nullptr)
    if (auto* shown = dynamic_cast<Morvi::Notification::NotificationGame*>(scene->notificationGame.get()))
      if (const NotificationData* d = shown->data(); d || !shown->isReady) {
        static constexpr const char* kinds[] = {"Achievement", "DailyQuest", "UnlockFeature", "Message"};
        // The mask keeps the index within the four names. A banner that is not ready and has no
        // data left is printed as "collected", still with the texts on its labels.
        banner = {{"kind", d ? kinds[int(d->etype) & 3] : "collected"},
                  {"desc", shown->txtDesc.IsPresent() ? shown->txtDesc->text : ""},
                  {"note", shown->txtNote.IsPresent() ? shown->txtNote->text : ""}};
      }
  j["banner"] = banner;
  // The star chest, the win streak, the lucky spin, the daily gift and the level-reward chests.
  const StarChestManager& chest = StarChestManager::Instance();
  // Lock and Doing are tested by name and whatever remains prints as Achieve.
  j["starChest"] = {{"stars", chest.Star()},
                    {"require", chest.starRequire},
                    {"pending", chest.StarUp()},
                    {"state", chest.state == StarChestManager::State::Lock    ? "Lock"
                              : chest.state == StarChestManager::State::Doing ? "Doing"
                                                                              : "Achieve"}};
  // The profile pointer is read only once the store is open; before that the streak prints as
  // null, and the spin below follows the same rule.
  const HotStreakProfile* streak = ProfileManager::IsOpen() ? ProfileManager::hotStreakProfile.get() : nullptr;
  j["streak"] =
      streak ? nlohmann::ordered_json{{"level", streak->GetLevel()},
                                      {"wins", streak->WinStreak()},
                                      {"running", streak->Enable()},
                                      {"left", LocalClock::Countdown(streak->SecondsLeft(LocalClock::NowSeconds()))}}
             : nlohmann::ordered_json(nullptr);
  const SpinProfile* spin = ProfileManager::IsOpen() ? ProfileManager::spinProfile.get() : nullptr;
  j["spin"] = spin ? nlohmann::ordered_json{{"free", spin->IsFree()},
                                            {"videoSpins", spin->GetCount()},
                                            {"coolDown", spin->GetCoolDown()}}
                   : nlohmann::ordered_json(nullptr);
  // An unset preference reads as 0, so a device that never stored the key shows the gift as still
  // to take.
  j["dailyGift"] = engine::PlayerPrefs::GetInt("getdailygift.today", 0) == 0;
  const LevelRewardManager& rewards = LevelRewardManager::instance();
  j["levelReward"] = {{"claimable", rewards.LevelHasGiftDone()}, {"next", rewards.LevelHasGift()}};
  nlohmann::ordered_json puzzle = nullptr;
  if (const CollectPuzzleProfile* p = ProfileManager::puzzleProfile.get()) {
    // Sorting this local vector makes the printed order independent of the order in which the
    // pieces were unlocked, so two runs with the same pieces print the same list.
    std::vector<int> pieces = p->UnlockedPieces();
    std::sort(pieces.begin(), pieces.end());
    puzzle = {{"unlock", p->Unlock()},
              {"enable", p->Enable()},
              {"claimed", p->Claimed()},
              {"picture", p->TargetId()},
              {"size", p->Size()},
              {"pieces", pieces},
              {"levels", p->LevelsHasPuzzle()},
              {"newPiece", p->NewPuzzleUnlockId()}};
  }
  j["puzzle"] = puzzle;
}

}  // namespace retention_state
