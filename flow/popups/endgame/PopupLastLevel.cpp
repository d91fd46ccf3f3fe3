/*
 * Shows a note text with a close button and a rate button, and logs an analytics event as it
 * opens. Start wires both buttons, and OnRateUs swaps this popup for PopupRate on the same parent
 * scene.
 */
#include "flow/popups/endgame/PopupLastLevel.h"

#include "flow/manager/GameManager.h"
#include "flow/popups/endgame/PopupRate.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

void PopupLastLevel::Start() {
  Popup::Start();
  GameManager* gm = GameManager::instance();
  if (txtNote.IsPresent() && gm) txtNote->text = gm->GetText("Message/Desc_Last_Level");
  // The listeners hold a Ref and fetch the popup from it at each press, so a press that finds no
  // popup does nothing.
  engine::Ref<PopupLastLevel> self = this;
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([self] {
      if (PopupLastLevel* p = self.get()) p->Close();
    });
  if (btnRateUs.IsPresent())
    btnRateUs->onClick.AddListener([self] {
      if (PopupLastLevel* p = self.get()) p->OnRateUs();
    });
  FirebaseAnalyticsManager::instance().LogEvent("Last_Level_" + std::to_string(gm ? gm->levelCount : 0));
}

void PopupLastLevel::OnRateUs() {
  if (btnRateUs.IsPresent()) {
    if (!btnRateUs->interactable) return;
    // Turned off before anything else, so a second tap gets no further than the check above and
    // cannot open PopupRate twice.
    btnRateUs->interactable = false;
  }
  GameManager* gm = GameManager::instance();
  FirebaseAnalyticsManager::instance().buttonPress(gm ? GameManager::SceneName(gm->CurrentScene) : "", "PopupLastLevel",
                                                   "Btn_RateUs", "", "");
  AudioAssistant::Shot("UIButton");
  // The scene is copied out before Close, so opening the next popup does not have to read a member
  // of one already closed.
  engine::Ref<BaseScene> scene = parentScene;
  Close();
  if (BaseScene* s = scene.get()) s->OpenPopup<PopupRate>();
}
