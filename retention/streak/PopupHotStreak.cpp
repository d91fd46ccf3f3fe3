/*
 * Drives the streak popup from two sources: a listener called each second, which refreshes the
 * countdown or closes the popup once the streak is no longer enabled, and a coroutine that fills
 * the bar and then picks the level effect. Start sets up both and OnDestroy removes the listener.
 * The streak is only read here, never changed.
 */
#include "retention/streak/PopupHotStreak.h"

#include <algorithm>

#include "engine/Time.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/help/PopupHelp.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/ProfileManager.h"
#include "kit/time/LocalClock.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
// Null while the profiles are not open, which callers treat the same as a streak that is not
// running.
const HotStreakProfile* Streak() { return ProfileManager::IsOpen() ? ProfileManager::hotStreakProfile.get() : nullptr; }
}  // namespace

void PopupHotStreak::Start() {
  Popup::Start();
  engine::Ref<PopupHotStreak> self = this;
  if (GameManager* gm = GameManager::instance()) {
    // The id is kept for OnDestroy, and the callback reaches the popup through its Ref on each
    // tick.
    secondListener_ = gm->AddEventNextSecond([self](DateTime) {
      if (PopupHotStreak* p = self.get()) p->ShowTime(LocalClock::NowSeconds());
    });
    if (txtNote.IsPresent()) txtNote->text = gm->GetTextLocalization("Message/Desc_HotStreak");
  }
  if (btnContinue.IsPresent())
    btnContinue->onClick.AddListener([self] {
      if (self.IsPresent()) self->OnContinue();
    });
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([self] {
      if (self.IsPresent()) self->OnClose();
    });
  if (btnHelp.IsPresent())
    btnHelp->onClick.AddListener([self] {
      if (!self.IsPresent() || !self->parentScene.IsPresent()) return;
      self->parentScene->OpenPopup<PopupHelp>([](PopupHelp* p) { p->OnShow(DataLoader::helpPowerStreak.HelpData); });
    });
  // Must be saved before the fill routine starts, as that routine sets the height to this value
  // times the rate.
  if (rtfMask.IsPresent()) maskHeight_ = rtfMask->sizeDelta.y;
  // Shows the time at once instead of waiting for the first tick; with no streak running it
  // already closes the popup.
  ShowTime(LocalClock::NowSeconds());
  // The bar fills from the popup itself, whatever its template plays.
  StartCoroutine(ShowFillStreak(), "ShowFillStreak");
}

void PopupHotStreak::OnDestroy() {
  if (GameManager* gm = GameManager::instance(); gm && secondListener_ >= 0) gm->RemoveEventNextSecond(secondListener_);
  secondListener_ = -1;
  Popup::OnDestroy();
}

void PopupHotStreak::ShowTime(std::int64_t nowSeconds) {
  const HotStreakProfile* streak = Streak();
  if (!streak || !streak->Enable()) {
    // The listener can tick again while the popup is closing, so a second Close is held back.
    if (!closing()) Close();
    return;
  }
  if (txtTimer.IsPresent()) txtTimer->text = LocalClock::Countdown(streak->Time() - nowSeconds);
}

engine::Routine PopupHotStreak::ShowFillStreak() {
  const HotStreakProfile* streak = Streak();
  if (!streak || !streak->Enable()) co_return;
  const float rate = streak->GetRate();
  float fill = 0;
  if (imgFillStreak.IsPresent()) imgFillStreak->fillAmount = 0;
  while (fill < rate) {
    co_await engine::NextFrame();
    // Capping at the rate makes the last step land exactly on it and ends the loop; with a step of
    // 0.02, a rate of 0.5 takes about 25 frames.
    fill = std::min(rate, fill + engine::Time::fixedDeltaTime);
    if (imgFillStreak.IsPresent()) imgFillStreak->fillAmount = fill;
  }
  if (rate > 0) {
    if (objFx.IsPresent()) objFx->SetActive(true);
    if (rtfMask.IsPresent()) rtfMask->sizeDelta.y = maskHeight_ * rate;
  }
  const int level = streak->GetLevel();
  // A level that matches no index leaves every effect idle.
  for (size_t i = 0; i < fxLevels.size(); ++i)
    if (engine::SkeletonAnimation* fx = fxLevels[i].get())
      fx->SetAnimation(0, int(i) == level ? animFxRun : animFxIdle, true);
}

void PopupHotStreak::OnClose() {
  AudioAssistant::Shot("UIButton");
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupHotStreak", "Btn_Close", "", "");
  Close();
}

void PopupHotStreak::OnContinue() {
  // Taken before Close because it is needed afterwards, and the game type is set before the scene
  // starts the level.
  BaseScene* scene = parentScene.get();
  if (GameManager* gm = GameManager::instance()) gm->typeGame = ETypeGame::Tazlet_Vrome;
  Close();
  if (scene) scene->OnStartLevel();
}
