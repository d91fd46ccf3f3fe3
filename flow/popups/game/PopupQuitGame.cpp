/*
 * Carries out the player's answer to the quit question. Start binds the two buttons; either one
 * plays the click and logs the press under the current scene's name. Quitting then ends the
 * session and goes to the menu, while closing leaves the onClose listeners in place for Close.
 */
#include "flow/popups/game/PopupQuitGame.h"

#include "board/session/SessionAssistant.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/game/GameScene.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
std::string SceneName() {
  GameManager* gm = GameManager::instance();
  return gm ? GameManager::SceneName(gm->CurrentScene) : "";
}
}  // namespace

void PopupQuitGame::Start() {
  Popup::Start();
  // The listeners hold a Ref and look the popup up at click time instead of relying on a raw this.
  engine::Ref<PopupQuitGame> self = this;
  if (btnQuit.IsPresent())
    btnQuit->onClick.AddListener([self] {
      if (PopupQuitGame* p = self.get()) p->OnQuit();
    });
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([self] {
      if (PopupQuitGame* p = self.get()) p->OnCloseButton();
    });
}

void PopupQuitGame::OnQuit() {
  if (btnQuit.IsPresent()) {
    // The button's own state is the latch: a second press returns here, before the session is quit
    // again.
    if (!btnQuit->interactable) return;
    btnQuit->interactable = false;
  }
  AudioAssistant::Shot("UIButton");
  FirebaseAnalyticsManager::instance().buttonPress(SceneName(), "PopupQuitGame", "Btn_Quit", "", "");
  // Leaving now is not a way back to the pause panel.
  onClose.Clear();
  if (SessionAssistant::HasMain()) SessionAssistant::main()->Quit();
  GameScene::GoMenu();
}

void PopupQuitGame::OnCloseButton() {
  AudioAssistant::Shot("UIButton");
  FirebaseAnalyticsManager::instance().buttonPress(SceneName(), "PopupQuitGame", "Btn_Close", "", "");
  Close();
}
