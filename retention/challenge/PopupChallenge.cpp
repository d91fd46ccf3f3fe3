/*
 * Fills the three tiles once on Start from the player's level, the quest and achievement managers
 * and the puzzle profile. Each Go button ends in the shared Go template, which closes the hub and
 * opens the target through the parent scene. Quests and achievements open the same popup and
 * differ only in the static showQuest flag set beforehand. The quest tile also holds a
 * once-a-second listener that OnDestroy has to remove.
 */
#include "retention/challenge/PopupChallenge.h"

#include "engine/Log.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CollectPuzzleProfile.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "retention/RetentionPopups.h"
#include "retention/achievements/AchievementManager.h"
#include "retention/puzzle/PopupCollectPuzzle.h"
#include "retention/quests/DailyQuestManager.h"
#include "retention/quests/PopupAchievement.h"

namespace {
// Without a user the player counts as level 1, so features with a higher unlock level show as
// locked.
int PlayerLevel() { return CurrentUser::main() ? CurrentUser::main()->level() : 1; }
std::string Text(const std::string& key) {
  GameManager* gm = GameManager::instance();
  return gm ? gm->GetTextLocalization(key) : key;
}
void SetText(engine::Ref<engine::Label>& label, const std::string& text) {
  if (label.IsPresent()) label->text = text;
}
void SetActive(engine::Ref<engine::GameObject>& obj, bool on) {
  if (obj.IsPresent()) obj->SetActive(on);
}
}  // namespace

// The text names the level to complete, not the one to reach: an unlock level of 10 gives "9".
// Without a GameManager the bare number is returned.
std::string PopupChallenge::LockText(int unlockLevel) {
  GameManager* gm = GameManager::instance();
  const std::string level = std::to_string(unlockLevel - 1);
  return gm ? gm->GetTextLocalization("Complete_Level_X", level) : level;
}

void PopupChallenge::Start() {
  Popup::Start();
  isGoing = false;
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { Close(); });
  FillQuest();
  FillAchievement();
  FillPuzzle();
}

void PopupChallenge::OnDestroy() {
  // A failure while unsubscribing is only logged, so that Popup::OnDestroy below still runs.
  try {
    if (GameManager* gm = GameManager::instance(); gm && secondListener_ >= 0)
      gm->RemoveEventNextSecond(secondListener_);
  } catch (const std::exception& e) {
    engine::Log::Warn("PopupChallenge: the countdown stays subscribed: {}", e.what());
  }
  secondListener_ = -1;
  Popup::OnDestroy();
}

void PopupChallenge::FillQuest() {
  const int u = DataLoader::LevelUnlock("DailyQuest");
  const int level = PlayerLevel();
  // The unlock level itself is open: with u = 10, level 9 is locked and level 10 is not.
  const bool locked = level < u;
  SetActive(quest.objLock, locked);
  if (locked) {
    SetText(quest.txtLock, LockText(u));
    SetText(quest.txtTime, "");
  } else if (GameManager* gm = GameManager::instance()) {
    SetText(quest.txtTime, DailyQuestManager::Instance().strTimeReset);
    // The listener belongs to the GameManager and can outlive the popup if removal fails, so it
    // goes through a Ref instead of `this`. A locked tile never subscribes and secondListener_
    // stays -1.
    engine::Ref<PopupChallenge> self = this;
    secondListener_ = gm->AddEventNextSecond([self](DateTime) {
      if (PopupChallenge* p = self.get()) SetText(p->quest.txtTime, DailyQuestManager::Instance().strTimeReset);
    });
  }
  SetText(quest.txtTitle, Text("Daily_Quest"));
  SetText(quest.txtGo, Text("Go"));
  const int total = DailyQuestManager::Instance().TotalQuestComplete();
  // The lock wins over the count: the number is written in either case, but its badge stays hidden
  // on a locked tile.
  SetActive(quest.objNote, total > 0 && !locked);
  SetText(quest.txtNote, std::to_string(total));
  if (quest.btnGo.IsPresent()) quest.btnGo->onClick.AddListener([this] { GoQuest(); });
}

void PopupChallenge::FillAchievement() {
  const int u = DataLoader::LevelUnlock("Achievement");
  const bool locked = PlayerLevel() < u;
  SetActive(achievement.objLock, locked);
  if (locked) SetText(achievement.txtLock, LockText(u));
  SetText(achievement.txtTitle, Text("Achievement"));
  SetText(achievement.txtGo, Text("Go"));
  const int total = AchievementManager::Instance().TotalQuestComplete();
  SetActive(achievement.objNote, total > 0 && !locked);
  SetText(achievement.txtNote, std::to_string(total));
  if (achievement.btnGo.IsPresent()) achievement.btnGo->onClick.AddListener([this] { GoAchievement(); });
}

void PopupChallenge::FillPuzzle() {
  const CollectPuzzleProfile* profile = ProfileManager::puzzleProfile.get();
  SetText(puzzle.txtGo, Text("Go"));
  // The order of these cases matters. A missing profile counts as locked, and Claimed is asked
  // before Enable, so a finished collection keeps its tile with "Completed" and a dead button even
  // when the feature is switched off.
  if (!profile || !profile->Unlock()) {
    SetActive(puzzle.objLock, true);
    SetText(puzzle.txtLock, LockText(DataLoader::LevelUnlock("CollectPuzzle")));
  } else if (profile->Claimed()) {
    SetActive(puzzle.objLock, false);
    SetText(puzzle.txtGo, Text("Completed"));
    if (puzzle.btnGo.IsPresent()) puzzle.btnGo->interactable = false;
  } else if (!profile->Enable()) {
    // Hides the whole tile and leaves early, so it gets no title, badge or click listener.
    SetActive(puzzle.objTab, false);
    return;
  } else {
    SetActive(puzzle.objLock, false);
    if (puzzle.btnGo.IsPresent()) puzzle.btnGo->interactable = true;
  }
  SetText(puzzle.txtTitle, Text("CollectPuzzle/Title"));
  // The badge marks either a new piece to unlock or a fully unlocked collection, and shows "!" in
  // place of a count.
  SetActive(puzzle.objNote, profile && (profile->NewPuzzleUnlockId() >= 0 || profile->IsUnlockAll()));
  SetText(puzzle.txtNote, "!");
  if (puzzle.btnGo.IsPresent()) puzzle.btnGo->onClick.AddListener([this] { GoPuzzle(); });
}

template <class T>
void PopupChallenge::Go(bool showQuest, bool setShowQuest) {
  // Blocks a second tap, on this or another tile, while the hub is closing.
  if (isGoing) return;
  isGoing = true;
  AudioAssistant::Shot("UIButton");
  // Written before the popup opens, so it is in place when the popup starts. The puzzle passes
  // setShowQuest as false and leaves the flag untouched.
  if (setShowQuest) PopupAchievement::showQuest = showQuest;
  // Taken before Close, since the scene is still needed afterwards to open the next popup.
  BaseScene* scene = parentScene.get();
  Close();
  // If nothing opened, the flag is released so that a Go button can be tried again.
  if (!scene || !scene->OpenPopup<T>()) isGoing = false;
}

void PopupChallenge::GoQuest() { Go<PopupAchievement>(true, true); }
void PopupChallenge::GoAchievement() { Go<PopupAchievement>(false, true); }
void PopupChallenge::GoPuzzle() { Go<PopupCollectPuzzle>(false, false); }
