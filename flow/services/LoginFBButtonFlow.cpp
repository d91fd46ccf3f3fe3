/*
 * Runs one press of a social-login button. Run does its checks first, then adds two listeners for
 * this press to the login manager and starts the social login; the outcome arrives later through
 * those listeners or the login callbacks. They hold the scene by a Ref and test it, since it may
 * be gone by then.
 */
#include "flow/services/LoginFBButtonFlow.h"

#include <memory>

#include "engine/Device.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/PopupMessage.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/backend/FBAndPlayfabMgr.h"

namespace {
void Message(BaseScene* scene, const std::string& noteKey, const std::string& titleKey) {
  GameManager* gm = GameManager::instance();
  if (!gm || !scene) return;
  const std::string note = gm->GetTextLocalization(noteKey);
  const std::string title = gm->GetTextLocalization(titleKey);
  // The texts are captured by value, so they stay valid even if the popup runs this setup after
  // the function has returned.
  scene->OpenPopup<PopupMessage>([note, title](PopupMessage* m) { m->OnShow(note, title); });
}
}  // namespace

void LoginFBButtonFlow::ShowFailed(BaseScene* scene) {
  Message(scene, "Message/Login_Facebook_Failed", "Title/Facebook");
}

void LoginFBButtonFlow::ShowNoNetwork(BaseScene* scene) {
  Message(scene, "Message/Please_Check_Your_Network_Connection_And_Try_Again", "Title/Connection");
}

void LoginFBButtonFlow::Run(BaseScene* scene, const Button& button) {
  if (button.sound) AudioAssistant::Shot("UIButton");
  // Sent before the network check, so a press without a connection is reported too.
  if (!button.analyticsPopup.empty())
    FirebaseAnalyticsManager::instance().buttonPress("MenuScene", button.analyticsPopup, "Btn_Login", "", "");
  if (!engine::Device::InternetReachable()) {
    ShowNoNetwork(scene);
    return;
  }
  GameManager* gm = GameManager::instance();
  // Comes before OnShowWaiting, so returning here leaves no waiting indicator open.
  if (button.skipWhenFacebook && gm && gm->ETypeLogin == TypeLogin::Facebook) return;
  if (button.waiting && scene) scene->OnShowWaiting();
  engine::Ref<BaseScene> ref(scene);
  FBAndPlayfabMgr* fb = FBAndPlayfabMgr::instance();
  // A backend login that fails after the social login: once, for this press.
  auto listener = std::make_shared<int>(-1);
  *listener = fb->OnLoginFBFailed.Add([ref, listener] {
    // The listener's id sits in a shared int because Add returns it only after this lambda has
    // been built.
    if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing()) fb->OnLoginFBFailed.Remove(*listener);
    if (!ref.IsPresent()) return;
    ref->OnCloseWaiting();
    ShowFailed(ref.get());
  });
  // Success keeps the failure listener, since the backend login that follows can still fail.
  auto done = [listener](bool succeeded) {
    if (!succeeded)
      if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing()) fb->OnLoginFBFailed.Remove(*listener);
  };
  // A successful backend login removes the failure listener too.
  auto okListener = std::make_shared<int>(-1);
  *okListener = fb->OnLoginFB.Add([listener, okListener](bool) {
    if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing()) {
      fb->OnLoginFBFailed.Remove(*listener);
      fb->OnLoginFB.Remove(*okListener);
    }
  });
  fb->LogOnFacebook([done](const FBAndPlayfabMgr::Reply*) { done(true); },
                    [ref, done, okListener](const FBAndPlayfabMgr::Reply*) {
                      done(false);
                      if (FBAndPlayfabMgr* fb = FBAndPlayfabMgr::Existing()) fb->OnLoginFB.Remove(*okListener);
                      if (!ref.IsPresent()) return;
                      ref->OnCloseWaiting();
                      ShowFailed(ref.get());
                    });
}
