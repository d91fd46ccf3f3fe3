/*
 * Runs the settings popup. Start binds the buttons, draws each switch from its current state and
 * subscribes to the avatar and login events; OnDestroy unsubscribes. The switch handlers change
 * the setting first and then redraw its off marker. A login reported by OnLoginFB and a confirmed
 * logout both end in OnLoginFBSuccess, which reads the login type and player id anew.
 */
#include "flow/popups/settings/PopupSetting.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/PopupMessage.h"
#include "flow/popups/settings/PopupSettingLanguage.h"
#include "flow/scenes/BaseScene.h"
#include "flow/scenes/menu/MenuScene.h"
#include "flow/services/LoginFBButtonFlow.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/content/SceneString.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/FBAndPlayfabMgr.h"
#include "online/services/backend/PlayfabManager.h"
#include "online/services/notifications/GameNotificationsManager.h"

namespace {
void Press(const char* id) {
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupSetting", id, "", "");
}
// Parts that are not bound are skipped, so callers need no check of their own.
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go.IsPresent()) go->SetActive(on);
}
void Bind(const engine::Ref<engine::Button>& b, std::function<void()> fn) {
  if (b.IsPresent()) b->onClick.AddListener(std::move(fn));
}
}  // namespace

bool PopupSetting::IsEnableNotification() { return GameNotificationsManager::IsEnableNotification(); }

void PopupSetting::SetEnableNotification(bool on) { GameNotificationsManager::SetEnableNotification(on); }

void PopupSetting::Start() {
  Popup::Start();
  Bind(musicBtn, [this] { OnMusic(); });
  Bind(soundBtn, [this] { OnSound(); });
  Bind(notificationBtn, [this] { OnNotificationBtnClick(); });
  Bind(moreGameBtn, [this] { OnLanguage(); });
  Bind(btnGiftCode, [this] { OnBtnGiftCodeClick(); });
  Bind(btnLoginFB, [this] { OnLogin(); });
  Bind(btnLogoutFB, [this] { OnLogout(); });
  Bind(closeBtn, [this] { OnClose(); });
  // The same "above 0" test as in Switch, so a volume of 0.3 counts as on and shows no line.
  Show(musicDisableLine, !(AudioAssistant::musicVolume() > 0));
  Show(soundDisableLine, !(AudioAssistant::sfxVolume() > 0));
  Show(notificationDisable, !IsEnableNotification());
  ShowLoginButtons();
  GameManager* gm = GameManager::instance();
  if (txtID.IsPresent()) txtID->text = "ID: " + (gm ? gm->IDPlayFab : std::string());
  // The listeners capture this, so their ids are kept for OnDestroy to remove them.
  if (gm) avatarListener_ = gm->OnAvatarChanged.Add([this] { OnShowAvatar(); });
  // When there is no login manager yet, nothing is added and loginListener_ stays -1.
  if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing())
    loginListener_ = fb->OnLoginFB.Add([this](bool isAutoLogin) { OnLoginFBSuccess(isAutoLogin); });
  OnShowAvatar();
  if (txtVersion.IsPresent() && gm) txtVersion->text = gm->GetTextLocalization("Message/Version", gm->version);
  OnShowGiftCodeCount();
}

// An id of -1 means no listener was added. The publishers are looked up again because they may be
// absent by now, and the ids are reset so that a second call removes nothing.
void PopupSetting::OnDestroy() {
  try {
    if (GameManager* gm = GameManager::instance(); gm && avatarListener_ >= 0)
      gm->OnAvatarChanged.Remove(avatarListener_);
    if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing(); fb && loginListener_ >= 0)
      fb->OnLoginFB.Remove(loginListener_);
  } catch (const std::exception&) {}
  avatarListener_ = -1;
  loginListener_ = -1;
}

// Shows one of the two buttons and hides the other; a missing game manager counts as not logged
// in.
void PopupSetting::ShowLoginButtons() {
  GameManager* gm = GameManager::instance();
  // The listeners run in the order they were added: the scene's (which sets the type) first.
  const bool social = gm && gm->ETypeLogin == GameManager::TypeLogin::Facebook;
  if (btnLogoutFB.IsPresent()) btnLogoutFB->gameObject()->SetActive(social);
  if (btnLoginFB.IsPresent()) btnLoginFB->gameObject()->SetActive(!social);
}

void PopupSetting::OnShowAvatar() {
  // No social avatar on this machine: the picture stays the template's.
}

// The badge shows while the flag is 0, which is also the value read when it was never stored. The
// menu's counter is refreshed in the same step.
void PopupSetting::OnShowGiftCodeCount() {
  Show(objGiftCodeCount, engine::PlayerPrefs::GetInt("showTutGiftCode", 0) == 0);
  if (MenuScene* menu = MenuScene::Instance()) menu->OnShowSettingCounter();
}

// Common end of login and logout, so it reads the state anew and ignores its argument. It also
// ends the scene's waiting state.
void PopupSetting::OnLoginFBSuccess(bool) {
  ShowLoginButtons();
  GameManager* gm = GameManager::instance();
  if (txtID.IsPresent()) txtID->text = "ID:" + (gm ? gm->IDPlayFab : std::string());
  OnShowAvatar();
  if (parentScene.IsPresent()) parentScene->OnCloseWaiting();
}

void PopupSetting::OnMusic() { Switch(true); }

void PopupSetting::OnSound() { Switch(false); }

// The earlier level is not remembered: 0.4 goes to 0, and the next press gives 1.
void PopupSetting::Switch(bool music) {
  // Off when above 0, else full.
  const float v = (music ? AudioAssistant::musicVolume() : AudioAssistant::sfxVolume()) > 0 ? 0.f : 1.f;
  AudioAssistant* audio = AudioAssistant::main();
  // A live audio assistant makes the change itself; the static setters are used only when there is
  // none.
  if (audio && music) audio->ChangeMusicVolume(v);
  else if (audio) audio->ChangeSFXVolume(v);
  else if (music) AudioAssistant::SetMusicVolume(v);
  else AudioAssistant::SetSfxVolume(v);
  AudioAssistant::Shot("UIButton");
  Show(music ? musicDisableLine : soundDisableLine, !(v > 0));
}

void PopupSetting::OnNotificationBtnClick() {
  Press("Btn_Notification");
  AudioAssistant::Shot("UIButton");
  SetEnableNotification(!IsEnableNotification());
  // The state is read back from the manager instead of assumed, so the marker shows what is really
  // in force.
  Show(notificationDisable, !IsEnableNotification());
}

void PopupSetting::OnLanguage() {
  AudioAssistant::Shot("UIButton");
  if (parentScene.IsPresent()) parentScene->OpenPopup<PopupSettingLanguage>();
  Press("Btn_SettingLanguage");
}

void PopupSetting::OnBtnGiftCodeClick() {
  AudioAssistant::Shot("UIButton");
  Press("Btn_GiftCode");
  // The gift-code popup belongs to the online services; its request is refused until they exist.
  if (parentScene.IsPresent()) parentScene->OpenPopup<IGiftCodePopup>();
  // Written before the redraw, which reads the flag again and hides the badge.
  engine::PlayerPrefs::SetInt("showTutGiftCode", 1);
  OnShowGiftCodeCount();
}

// The texts come from the game manager and the popup from the scene, so without either one nothing
// is shown.
void PopupSetting::ShowNetworkMessage() {
  GameManager* gm = GameManager::instance();
  if (!gm || !parentScene.IsPresent()) return;
  const std::string note = gm->GetTextLocalization("Message/Please_Check_Your_Network_Connection_And_Try_Again");
  const std::string title = gm->GetTextLocalization("Title/Connection");
  parentScene->OpenPopup<PopupMessage>([note, title](PopupMessage* m) { m->OnShow(note, title); });
}

void PopupSetting::OnLogin() {
  LoginFBButtonFlow::Button button;
  button.analyticsPopup = "PopupSetting";
  // The flow receives null when the popup has no scene.
  LoginFBButtonFlow::Run(parentScene.IsPresent() ? parentScene.get() : nullptr, button);
}

void PopupSetting::OnLogout() {
  AudioAssistant::Shot("UIButton");
  Press("Btn_Logout");
  // Tested before the question is asked, so an offline player gets the network message and stays
  // logged in.
  if (!engine::Device::InternetReachable()) {
    ShowNetworkMessage();
    return;
  }
  GameManager* gm = GameManager::instance();
  if (!gm || gm->ETypeLogin != GameManager::TypeLogin::Facebook || !parentScene.IsPresent()) return;
  const std::string note = gm->GetTextLocalization("Message/Logout_Warning");
  const std::string title = gm->GetTextLocalization("Feature/AreYouSure");
  const std::string ok = gm->GetTextLocalization("Button/Ok");
  // The confirmation and the backend login may finish after this popup has gone, so their
  // callbacks hold a Ref and test it before touching the popup.
  engine::Ref<PopupSetting> self(this);
  parentScene->OpenPopup<PopupMessage>([note, title, ok, self](PopupMessage* m) {
    m->OnShow(note, title);
    m->OnCustomButton(ok, [self] {
      // Logged out of the social network; the backend login by device id follows.
      FBAndPlayfabMgr::instance()->LogOutFacebook();
      // With a backend the display is refreshed only once LoginCustom calls back; without one
      // there is nothing to wait for and it is refreshed at once.
      if (PlayfabManager* pm = PlayfabManager::Instance()) {
        pm->LoginCustom([self] {
          if (self.IsPresent()) self->OnLoginFBSuccess(false);
        });
      } else if (self.IsPresent()) {
        self->OnLoginFBSuccess(false);
      }
    });
  });
}

// The button is disabled first so that a second press cannot repeat the exit. In the game scene,
// leaving the settings loads the menu scene; elsewhere only the popup closes.
void PopupSetting::OnClose() {
  if (closeBtn.IsPresent()) closeBtn->interactable = false;
  Press("Btn_Close");
  GameManager* gm = GameManager::instance();
  if (gm && gm->CurrentScene == GameManager::ENameSceneStay::GameScene) gm->LoadScene(SceneString::MenuScene);
  else Close();
}
