/*
 * Builds on BaseScene for the title and its Help and About buttons. Start adds its own texts and
 * listeners after the base set-up, the back key goes to HandleBackKey, and both buttons open a
 * popup that is filled by a callback once it exists.
 */
#include "flow/scenes/StartScene.h"

#include <exception>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/PopupMessage.h"
#include "flow/popups/help/PopupHelp.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

void StartScene::Start() {
  BaseScene::Start();
  if (GameManager* gm = GameManager::instance()) {
    gm->RegisterListenerNotification(this);
    if (txtTitle.IsPresent()) txtTitle->text = gm->GetText(ELocalization::Name_Game);
  }
  if (btnHelp.IsPresent()) btnHelp->onClick.AddListener([this] { OnHelp(); });
  if (btnAbout.IsPresent()) btnAbout->onClick.AddListener([this] { OnAbout(); });
  // Set last: until then OnStartLevel and OnShowShop return at once.
  isInit = true;
}

void StartScene::Update() { HandleBackKey(); }

void StartScene::OnHelp() {
  AudioAssistant::Shot("UIButton");
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "MenuScene", "Btn_Help", "", "");
  // The help data is read when the popup is made, not at the click.
  OpenPopup<PopupHelp>([](PopupHelp* help) { help->OnShow(DataLoader::helpBoosterStart.HelpData, true); });
}

void StartScene::OnAbout() {
  AudioAssistant::Shot("UIButton");
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  // The texts are captured by value because the callback runs on a later frame, when these locals
  // are gone.
  const std::string note = gm->GetText("Message/Version", {gm->version});
  const std::string title = gm->GetText(ELocalization::Name_Game);
  OpenPopup<PopupMessage>([note, title](PopupMessage* m) { m->OnShow(note, title); });
}

void StartScene::Register() {
  engine::World::Get().RegisterScene(kSceneName, [] {
    try {
      engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Scenes/StartScene"));
    } catch (const std::exception& e) {
      engine::Log::Error("the start scene does not build: {}", e.what());
    }
  });
}
