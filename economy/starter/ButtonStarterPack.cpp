/*
 * Connects the menu button to the offer manager: it starts the offers on waking, copies the
 * running offer's countdown text each frame and opens the popup for that offer on a click.
 */
#include "economy/starter/ButtonStarterPack.h"

#include "economy/starter/PopupStarterPack.h"
#include "economy/starter/StarterPackManager.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

void ButtonStarterPack::Awake() {
  // Before the lock on the same object looks whether an offer runs.
  StarterPackManager::Instance().OnInit();
  if (button.IsPresent()) button->onClick.AddListener([this] { OnClick(); });
}

void ButtonStarterPack::Update() {
  if (!txtTime.IsPresent()) return;
  if (StarterPack1Schedule* s = StarterPackManager::Instance().GetStarterPack()) txtTime->text = s->strTimeReset;
}

void ButtonStarterPack::OnClick() {
  StarterPack1Schedule* s = StarterPackManager::Instance().GetStarterPack();
  GameManager* gm = GameManager::instance();
  BaseScene* scene = gm ? gm->baseScene() : nullptr;
  if (!s || !scene || !scene->isInit) return;
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_StarterPack", "", "");
  // Only the id is captured, since the schedule belongs to the manager, which can replace or drop
  // it before the popup callback runs.
  const int id = s->ID;
  scene->OpenPopup<PopupStarterPack>([id](PopupStarterPack* p) { p->OnShow(id); });
}
