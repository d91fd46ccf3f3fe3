/*
 * Settles the lost level's life, then leads to a retry or to the menu. Start hooks the close event
 * to GoMenu, so closing the popup by itself leads to the menu. OnRetry removes that hook before
 * the popup closes, and Closing hands the next step to the scene.
 */
#include "flow/popups/endgame/PopupGameLose.h"

#include "flow/manager/GameManager.h"
#include "flow/scenes/game/GameScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"

void PopupGameLose::Start() {
  BasePopupEndGame::Start();
  isCanShowNotification = true;
  bool lifeTaken = false;
  if (ProfileManager::userProfile && ProfileManager::userProfile->LiveDown()) {
    // Cleared before the life is burned, so another lose popup for the same level finds no mark
    // and takes nothing.
    ProfileManager::userProfile->SetLiveDown(false);
    if (CurrentUser* user = CurrentUser::main()) {
      // Unlimited lives take none.
      const int before = user->Item(ItemID::life);
      user->lifeSystem->BurnLife();
      // Going from 5 lives to 4 counts as taken; a count that stays at 5 does not, and the "Life"
      // note stays hidden.
      lifeTaken = user->Item(ItemID::life) < before;
    }
  }
  // "You lost a life." only when one was taken.
  if (engine::Transform* life = transform()->Find("Life")) life->gameObject()->SetActive(lifeTaken);
  if (txtLevel.IsPresent())
    if (GameManager* gm = GameManager::instance())
      txtLevel->text = gm->GetTextLocalization("Level", std::to_string(GameScene::LevelToPlay()));
  engine::Ref<PopupGameLose> self = this;
  if (btnButtonContinue.IsPresent())
    btnButtonContinue->onClick.AddListener([self] {
      if (PopupGameLose* p = self.get()) p->OnRetry();
    });
  onClose.Add([self] {
    if (PopupGameLose* p = self.get()) p->GoMenu();
  });
  // The base listener has to be in place by now; for a loss it opens no rating prompt.
  OnSubPopupCallback.Invoke(false);
}

void PopupGameLose::OnRetry() {
  if (btnButtonContinue.IsPresent() && !btnButtonContinue->interactable) return;
  AudioAssistant::Shot("UIButton");
  // Without this, the Close() in Closing could raise GoMenu and send the player to the menu
  // instead of the retry.
  onClose.Clear();
  if (btnButtonMenu.IsPresent()) btnButtonMenu->interactable = false;
  if (btnButtonContinue.IsPresent()) btnButtonContinue->interactable = false;
  engine::Ref<PopupGameLose> self = this;
  ShowAdsThen([self] {
    if (PopupGameLose* p = self.get()) p->StartCoroutine(p->Closing(), "Closing");
  });
}

engine::Routine PopupGameLose::Closing() {
  if (skeletonGraphic.IsPresent()) skeletonGraphic->SetAnimation(0, strAnim, true);
  if (btnButtonContinue.IsPresent()) btnButtonContinue->interactable = false;
  if (btnButtonMenu.IsPresent()) btnButtonMenu->interactable = false;
  // Leaves time for the closing animation before the popup goes.
  co_await engine::Seconds(1.5);
  // The scene outlives this popup: it opens the next one once this one is gone.
  engine::Ref<GameScene> scene = GameScene::Instance();
  Close();
  // The scene is passed as a parameter and not captured: a coroutine keeps its parameters, while
  // the lambda object that would hold a capture is gone after the first suspension.
  if (GameScene* s = scene.get())
    s->StartCoroutine(
        [](engine::Ref<GameScene> at) -> engine::Routine {
          co_await engine::Seconds(0.7);
          if (GameScene* g = at.get()) g->OnStartLevel();
        }(scene),
        "RetryLevel");
}

// An ad already shown by this popup does not come again, since ShowAdsThen has cleared its flag.
void PopupGameLose::GoMenu() {
  if (btnButtonContinue.IsPresent()) btnButtonContinue->interactable = false;
  AudioAssistant::Shot("UIButton");
  ShowAdsThen([] { GameScene::GoMenu(); });
}

engine::Routine PopupGameLose::OnQuestComplete() {
  // The shared part reports the loss: the report is not a win.
  co_await BasePopupEndGame::OnQuestComplete();
}
