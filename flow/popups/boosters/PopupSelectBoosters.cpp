/*
 * Runs the choice of start boosters and the ways out of the popup. A choice lives in three places
 * that have to change together: the tile's isSelected, the player's pendingStartBoosters and the
 * game manager's listItemIDBooster. OnSelectBooster moves one item in or out of all three, and
 * Refund empties them for the tiles still chosen. OnPlay clears only the pending marks, so the
 * items stay spent and the list goes on to the level. Close and Play leave their button not
 * interactable, and OnCloseEvent reads that to tell whether the boosters have already been dealt
 * with.
 */
#include "flow/popups/boosters/PopupSelectBoosters.h"

#include <algorithm>

#include "board/design/LevelAssistant.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/EconomyPopups.h"
#include "flow/popups/IBuyItemPopup.h"
#include "flow/popups/endgame/PopupLastLevel.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/scenes/BaseScene.h"
#include "flow/scenes/game/GameScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "kit/values/EnumText.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : "";
}
int PlayerLevel() {
  const CurrentUser* user = CurrentUser::main();
  return user ? user->level() : 1;
}
void ShowUp(const std::string& button) {
  FirebaseAnalyticsManager::instance().btnShowUp(SceneName(), "PopupSelectBoosters", button, button);
}
void Press(const char* button) {
  FirebaseAnalyticsManager::instance().buttonPress(SceneName(), "PopupSelectBoosters", button, "", "");
}
int Flag(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }
// While isUnlockAll is set nothing is written, so the tutorial flags keep the values they had.
void SetFlag(const char* key, int value) {
  GameManager* gm = GameManager::instance();
  if (gm && gm->isUnlockAll) return;
  engine::PlayerPrefs::SetInt(key, value);
}
}  // namespace

bool PopupSelectBoosters::InGameScene() const {
  GameManager* gm = GameManager::instance();
  return gm && gm->CurrentScene == GameManager::ENameSceneStay::GameScene;
}

std::string PopupSelectBoosters::Location() const { return SceneName() + "_PopupSelectBoosters"; }

// A flag is 0 before its tutorial, 1 while it waits for a pick and 2 after one. One flag at 1 is
// enough to hold back the help popup and the buy popup.
bool PopupSelectBoosters::TutorialRunning() const {
  for (const char* key : kTutorialKeys)
    if (Flag(key) == 1) return true;
  return false;
}

void PopupSelectBoosters::Start() {
  Popup::Start();
  // A selection left pending by a run that ended before Play or before the refund goes back.
  if (CurrentUser* user = CurrentUser::main()) user->RefundPendingStartBoosters();
  // Has to follow the refund above, since it draws the tiles from the inventory counts.
  OnInitBooster();
  engine::Ref<PopupSelectBoosters> self = this;
  // The handlers hold a reference and test it on each click, so a click that finds no popup does
  // nothing.
  auto bind = [self](engine::Ref<engine::Button>& button, void (PopupSelectBoosters::*handler)()) {
    if (button.IsPresent())
      button->onClick.AddListener([self, handler] {
        if (PopupSelectBoosters* p = self.get()) (p->*handler)();
      });
  };
  bind(btnClose, &PopupSelectBoosters::OnCloseButton);
  bind(btnHelp, &PopupSelectBoosters::OnHelp);
  bind(btnPlay, &PopupSelectBoosters::OnPlay);
  if (btnHelp.IsPresent()) btnHelp->gameObject()->SetActive(PlayerLevel() >= DataLoader::LevelUnlock("RocketCandy"));
  if (number.IsPresent())
    if (GameManager* gm = GameManager::instance())
      number->text = gm->GetTextLocalization("Level", std::to_string(GameScene::LevelToPlay()));
  onClose.Add([self] {
    if (PopupSelectBoosters* p = self.get()) p->OnCloseEvent();
  });
  // First-use tutorials: a booster that unlocks at exactly this level.
  for (size_t i = 0; i < btnBooster.size() && i < 3; ++i) {
    BoosterStart* tile = btnBooster[i].get();
    // The level has to match exactly: a booster unlocked at 8 is introduced at level 8 and not at
    // 9. A flag other than 0 means its tutorial was already started.
    if (!tile || Flag(kTutorialKeys[i]) != 0 || tile->UnlockLevel() != PlayerLevel()) continue;
    SetFlag(kTutorialKeys[i], 1);
    if (GameManager* gm = GameManager::instance()) {
      const std::string text = gm->GetTextLocalization("Tutorial/Tutorial_Congratulation_Unlock_X",
                                                       gm->GetTextLocalization(kFeatureTexts[i])) +
                               ". " + gm->GetTextLocalization("Tutorial/Tap_Here_To_Use");
      gm->ShowDialog(text, kFoxAt, kBubbleAt);
    }
    if (BaseScene* scene = parentScene.get())
      if (tile->btnBooster.IsPresent()) scene->OnShowHand(tile->btnBooster->transform(), {0, 0, 0});
    // Kept apart from the stored flag: it says that this popup instance has a hand and a dialog to
    // take away.
    tutorialShown_ = true;
  }
  if (BaseScene* scene = parentScene.get()) {
    scene->OnShowUILife();
    scene->OnShowUICoin();
  }
}

// Meant to run once per popup, because it adds listeners without removing earlier ones. A second
// run would make one tap choose a booster and at once put it back.
void PopupSelectBoosters::OnInitBooster() {
  ResetStateBooster();
  engine::Ref<PopupSelectBoosters> self = this;
  for (size_t i = 0; i < btnBooster.size() && i < 3; ++i) {
    BoosterStart* tile = btnBooster[i].get();
    if (!tile || !tile->btnBooster.IsPresent()) continue;
    const int id = int(i);
    tile->btnBooster->onClick.AddListener([self, id] {
      if (PopupSelectBoosters* p = self.get()) p->OnSelectBooster(id);
    });
  }
}

void PopupSelectBoosters::ResetStateBooster() {
  CurrentUser* user = CurrentUser::main();
  for (auto& t : btnBooster)
    if (BoosterStart* tile = t.get()) tile->ShowUIStateBooster(user ? user->Item(tile->idItem) : 0);
}

// Toggles one tile. A locked tile shows a toast, a chosen one gives its item back, an owned one is
// spent, and one with a count of 0 opens the buy popup.
void PopupSelectBoosters::OnSelectBooster(int id) {
  if (id < 0 || size_t(id) >= btnBooster.size() || !btnBooster[size_t(id)].IsPresent()) return;
  BoosterStart& tile = *btnBooster[size_t(id)];
  GameManager* gm = GameManager::instance();
  CurrentUser* user = CurrentUser::main();
  if (!gm || !user) return;
  auto& chosen = gm->listItemIDBooster;
  const std::string name = ToString(tile.idItem);
  if (tile.isLock()) {
    AudioAssistant::Shot("PopupCloseButton");
    // Only the height of tfToast is used; the toast stays at x 0.
    const engine::Vector2 at = tfToast.IsPresent() ? tfToast->anchoredPosition : engine::Vector2{0, 0};
    gm->OnShowToast("Message/Lock_Feature", {0, at.y, 0}, std::to_string(tile.UnlockLevel()));
    return;
  }
  if (tile.isSelected) {
    AudioAssistant::Shot("Tazlet_PutdownBooster");
    // The pending mark goes with the count in one store of the record.
    if (auto it = std::find(user->pendingStartBoosters.begin(), user->pendingStartBoosters.end(), tile.idItem);
        it != user->pendingStartBoosters.end())
      user->pendingStartBoosters.erase(it);
    gm->SaveItems(tile.idItem, 1, "SelectBooster", Location(), {}, false);
    tile.isSelected = false;
    std::erase(chosen, tile.idItem);
    ShowUp("Btn_UnSelectBooster_" + name);
  } else {
    AudioAssistant::Shot("Tazlet_PickupBooster");
    if (user->Item(tile.idItem) >= 1) {
      tile.isSelected = true;
      // Marked before SaveItems so that the mark and the lowered count are stored together. With 3
      // owned, choosing leaves a count of 2 and one pending mark; if the run ends there, the next
      // Start can give the item back.
      user->pendingStartBoosters.push_back(tile.idItem);
      gm->SaveItems(tile.idItem, -1, "SelectBooster", Location(), {}, true);
      // The list holds an item at most once, however often it is chosen, and std::erase above
      // takes it out again.
      if (std::find(chosen.begin(), chosen.end(), tile.idItem) == chosen.end()) chosen.push_back(tile.idItem);
      ShowUp("Btn_SelectBooster_" + name);
      if (TutorialRunning()) {
        // Only keys that exist go to 2. A booster whose tutorial has not come up yet keeps an
        // absent key, which reads as 0, so it can still be introduced later.
        for (const char* key : kTutorialKeys)
          if (engine::PlayerPrefs::HasKey(key)) SetFlag(key, 2);
        tutorialShown_ = false;
        if (BaseScene* scene = parentScene.get()) scene->OnDisableHand();
        if (GameManager* g = GameManager::instance()) g->DestroyDialog();
      }
    } else if (!TutorialRunning()) {
      if (BaseScene* scene = parentScene.get()) {
        engine::Ref<PopupSelectBoosters> self = this;
        // The item is captured by value, since the tile reference belongs to this call and the
        // callback may outlive it.
        scene->OpenPopup<IBuyItemPopup>([self, item = tile.idItem](IBuyItemPopup* buy) {
          buy->OnShow(item, true, 3);
          if (auto* popup = dynamic_cast<Popup*>(buy))
            popup->onClose.Add([self] {
              // The purchase ends after OnSelectBooster has returned, so the redraw at its end is
              // too early to show the new count.
              if (PopupSelectBoosters* p = self.get()) p->ResetStateBooster();
            });
        });
      }
    }
  }
  ResetStateBooster();
}

void PopupSelectBoosters::OnHelp() {
  if (TutorialRunning()) return;
  if (BaseScene* scene = parentScene.get())
    scene->OpenPopup<PopupHelp>([](PopupHelp* help) { help->OnShow(DataLoader::helpBoosterStart.HelpData, true); },
                                true);
}

// Clearing isSelected makes a repeat harmless: a second call finds no chosen tile and gives
// nothing back. It must not run after Play, because the tiles are still marked as chosen there and
// the spent items would return.
void PopupSelectBoosters::Refund() {
  GameManager* gm = GameManager::instance();
  CurrentUser* user = CurrentUser::main();
  if (!gm || !user) return;
  for (auto& t : btnBooster) {
    BoosterStart* tile = t.get();
    if (!tile || !tile->isSelected || tile->isLock()) continue;
    if (auto it = std::find(user->pendingStartBoosters.begin(), user->pendingStartBoosters.end(), tile->idItem);
        it != user->pendingStartBoosters.end())
      user->pendingStartBoosters.erase(it);
    gm->SaveItems(tile->idItem, 1, "SelectBooster", Location(), {}, false);
    tile->isSelected = false;
  }
  gm->listItemIDBooster.clear();
}

void PopupSelectBoosters::OnClose() {
  Close();
  Refund();
}

void PopupSelectBoosters::OnCloseButton() {
  Press("Btn_Close");
  // Set before closing, so that OnCloseEvent neither logs the press again nor refunds a second
  // time.
  if (btnClose.IsPresent()) btnClose->interactable = false;
  if (!InGameScene()) return OnClose();
  if (animator.IsPresent()) animator->Play("Close");
  // In the game scene the refund is left to OnNextScene, which calls OnClose before it goes to the
  // menu.
  StartCoroutine(OnNextScene("MenuScene"), "OnNextScene");
}

// The flag is cleared first, so a second call does nothing, and a popup that showed no tutorial
// leaves the hand and dialog alone.
void PopupSelectBoosters::EndTutorialShow() {
  if (!tutorialShown_) return;
  tutorialShown_ = false;
  if (BaseScene* scene = parentScene.get()) scene->OnDisableHand();
  if (GameManager* gm = GameManager::instance()) gm->DestroyDialog();
}

void PopupSelectBoosters::OnCloseEvent() {
  // A tutorial left without a pick does not leave its hand and fox on the next screen.
  EndTutorialShow();
  if (BaseScene* scene = parentScene.get()) {
    scene->OnHideUILife();
    scene->OnHideUICoin();
  }
  // The close button or Play was used: they saw to the boosters.
  if ((btnClose.IsPresent() && !btnClose->interactable) || (btnPlay.IsPresent() && !btnPlay->interactable)) return;
  if (btnClose.IsPresent()) btnClose->interactable = false;
  Press("Btn_Close");
  Refund();
  // Reached when the popup closes by a way other than its two buttons. Inside the game scene the
  // player is then taken to the menu.
  if (InGameScene()) GameScene::GoMenu();
}

// The last-level and life checks come before any state changes, so a refused Play leaves the
// choice as it was and the button usable.
void PopupSelectBoosters::OnPlay() {
  Press("Btn_Play");
  AudioAssistant::Shot("UIButton");
  GameManager* gm = GameManager::instance();
  BaseScene* scene = parentScene.get();
  if (!gm || !scene) return;
  // Counted from 0: with 50 levels, level 50 gives 49 and plays, while level 51 gives 50 and opens
  // PopupLastLevel. A levelCount of 0 skips the check.
  const int levelNext = GameScene::LevelToPlay() - 1;
  if (levelNext >= gm->levelCount && gm->levelCount > 0) {
    scene->OpenPopup<PopupLastLevel>();
    return;
  }
  // No level is played without a life: the one being started is checked here.
  CurrentUser* user = CurrentUser::main();
  if (!user || !user->lifeSystem->HasLife()) {
    scene->OpenPopup<IOutOfLifePopup>();
    return;
  }
  if (btnPlay.IsPresent()) btnPlay->interactable = false;
  // A first-use note left without a pick ends with the popup's Play: the popup leaving for the
  // level raises no close event, and the fox stands on the game manager's canvas, which outlives
  // the scene.
  EndTutorialShow();
  // The boosters stay spent: from here the level owns them.
  user->pendingStartBoosters.clear();
  // This mark is what PopupGameLose looks for: it burns a life only when the mark is set, then
  // clears it.
  if (ProfileManager::userProfile) ProfileManager::userProfile->SetLiveDown(true);
  user->Save();
  if (!InGameScene()) {
    if (animator.IsPresent()) animator->Play("Close");
    StartCoroutine(OnNextScene(GameScene::kSceneName), "OnNextScene");
    return;
  }
  // The replay runs on the closing popup, whose object lives 0.7 s more.
  StartCoroutine(IEWaitReloadGame(levelNext + 1), "IEWaitReloadGame");
  // If this raises the close event, OnCloseEvent sees Play not interactable and keeps the boosters
  // spent.
  Close();
}

// Outside the game scene the wait leaves time for the "Close" animation started by the caller.
// Inside it, the popup is closed and refunded at once.
engine::Routine PopupSelectBoosters::OnNextScene(std::string scene) {
  if (!InGameScene()) co_await engine::Seconds(0.6);
  else OnClose();
  if (GameManager* gm = GameManager::instance()) {
    if (scene == "MenuScene") GameScene::GoMenu();
    else gm->LoadScene(scene);
  }
}

engine::Routine PopupSelectBoosters::IEWaitReloadGame(int level) {
  // Has to stay below the 0.7 s the closing popup still lives, or the routine would end with its
  // object before the level restarts. The design is selected first, then the run begins.
  co_await engine::Seconds(0.5);
  if (LevelAssistant::HasMain()) LevelAssistant::main()->SelectDesign(level);
  if (GameScene* scene = GameScene::Instance()) scene->OnRunGame();
}
