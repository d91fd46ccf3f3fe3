/*
 * Opens and closes the pause panel and stops game time while it is up. OnShow plays the opening
 * clip and a coroutine then sets timeScale to 0; Close sets it back to 1 before the closing clip
 * and deactivates the panel later. The scene's isPause flag follows both. Quitting closes the
 * panel first, then asks for confirmation or leaves for the menu, depending on the moves used.
 */
#include "flow/scenes/game/PopupPause.h"

#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/Time.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/game/GameScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
void Press(const char* button) {
  GameManager* gm = GameManager::instance();
  const CurrentUser* user = CurrentUser::main();
  FirebaseAnalyticsManager::instance().buttonPress(gm ? GameManager::SceneName(gm->CurrentScene) : "", "PopupPause",
                                                   button, "Tazlet_Vrome", std::to_string(user ? user->level() : 1));
}
}  // namespace

void PopupPause::Start() {
  BaseLocalization::Start();
  // A second Start must not add the listeners again, or one click would toggle the music twice and
  // change nothing.
  if (bound_) return;
  bound_ = true;
  engine::Ref<PopupPause> self = this;
  if (btnQuit.IsPresent())
    btnQuit->onClick.AddListener([self] {
      if (PopupPause* p = self.get()) p->OnQuit();
    });
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([self] {
      if (PopupPause* p = self.get()) p->OnCloseButton();
    });
  if (musicBtn.IsPresent())
    musicBtn->onClick.AddListener([self] {
      if (PopupPause* p = self.get()) p->OnMusicBtnClick();
    });
  if (soundBtn.IsPresent())
    soundBtn->onClick.AddListener([self] {
      if (PopupPause* p = self.get()) p->OnSoundBtnClick();
    });
  RefreshLines();
}

void PopupPause::RefreshLines() {
  if (musicDisableLine.IsPresent()) musicDisableLine->SetActive(!(AudioAssistant::musicVolume() > 0));
  if (soundDisableLine.IsPresent()) soundDisableLine->SetActive(!(AudioAssistant::sfxVolume() > 0));
}

void PopupPause::OnShow() {
  // Stops a deactivation still pending from a recent Close, which would otherwise hide the panel
  // again within 0.7 seconds.
  StopAllCoroutines();
  if (GameScene* scene = GameScene::Instance()) scene->isPause = true;
  if (btnClose.IsPresent()) btnClose->gameObject()->SetActive(true);
  gameObject()->SetActive(true);
  if (anim.IsPresent()) anim->Play(kOpen);
  RefreshLines();
  StartCoroutine(WaitOpenThenStop(), "WaitOpen");
}

engine::Routine PopupPause::WaitOpenThenStop() {
  // The clip runs on scaled time, which is still 1 here.
  while (anim.IsPresent() && anim->IsPlaying(kOpen)) co_await engine::NextFrame();
  // Set only after the clip has ended, since stopping time earlier would freeze the panel half
  // open.
  engine::Time::timeScale = 0;
}

void PopupPause::Close() {
  StopAllCoroutines();
  // Time must run again before the closing clip starts, as the clip would stand still at 0.
  engine::Time::timeScale = 1;
  if (GameScene* scene = GameScene::Instance()) scene->isPause = false;
  if (anim.IsPresent()) anim->Play(kClose);
  if (btnClose.IsPresent()) btnClose->gameObject()->SetActive(false);
  StartCoroutine(DeactivateLater(), "Deactivate");
}

engine::Routine PopupPause::DeactivateLater() {
  // Leaves the closing clip time to be seen before the object goes inactive.
  co_await engine::Seconds(0.7);
  gameObject()->SetActive(false);
}

// Covers a panel disabled without Close, so the game is not left frozen.
void PopupPause::OnDisable() { engine::Time::timeScale = 1; }

void PopupPause::OnMusicBtnClick() {
  // The switch knows only off and full: a volume of 0.4 goes to 0, and the next click brings 1,
  // not 0.4.
  const float v = AudioAssistant::musicVolume() > 0 ? 0.f : 1.f;
  if (AudioAssistant* audio = AudioAssistant::main()) audio->ChangeMusicVolume(v);
  else AudioAssistant::SetMusicVolume(v);
  RefreshLines();
}

void PopupPause::OnSoundBtnClick() {
  const float v = AudioAssistant::sfxVolume() > 0 ? 0.f : 1.f;
  if (AudioAssistant* audio = AudioAssistant::main()) audio->ChangeSFXVolume(v);
  else AudioAssistant::SetSfxVolume(v);
  RefreshLines();
}

void PopupPause::OnCloseButton() {
  Press("Btn_Close");
  Close();
}

void PopupPause::OnQuit() {
  Press("Btn_Quit");
  // Restores time and clears isPause before the confirmation opens or the scene changes.
  Close();
  const SessionInfo* session = SessionInfo::current.get();
  const LevelRule* rule = session ? session->rule.get() : nullptr;
  GameScene* scene = GameScene::Instance();
  // One used move is enough to require the confirmation.
  if (rule && rule->usedMoveVrome > 0) {
    if (scene) scene->OnQuitGame();
    return;
  }
  // Before any move the player keeps the pending life.
  if (ProfileManager::userProfile) ProfileManager::userProfile->SetLiveDown(false);
  // Must follow the clearing of the flag, because GoMenu can take a life while it is set.
  GameScene::GoMenu();
}
