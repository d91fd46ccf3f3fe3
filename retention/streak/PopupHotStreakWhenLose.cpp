/*
 * Lowers the win streak by one as soon as the popup starts, then moves the bar from the old rate
 * to the new one and closes. Start must save the old rate before the change, since the routine
 * reads the new one from the profile.
 */
#include "retention/streak/PopupHotStreakWhenLose.h"

#include <algorithm>

#include "flow/manager/GameManager.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/ProfileManager.h"

void PopupHotStreakWhenLose::Start() {
  Popup::Start();
  HotStreakProfile* streak = ProfileManager::IsOpen() ? ProfileManager::hotStreakProfile.get() : nullptr;
  rateBefore_ = streak ? streak->GetRate() : 0;
  if (imgFill.IsPresent()) imgFill->fillAmount = rateBefore_;
  if (streak) streak->SetWinStreak(streak->WinStreak() - 1);
  StartCoroutine(IEEventRun(), "IEEventRun");
}

engine::Routine PopupHotStreakWhenLose::IEEventRun() {
  AudioAssistant::Shot("Tazet_WinstreakFail");
  const HotStreakProfile* streak = ProfileManager::IsOpen() ? ProfileManager::hotStreakProfile.get() : nullptr;
  const float rate = streak ? streak->GetRate() : 0;
  float fill = rateBefore_;
  while (fill != rate) {
    co_await engine::NextFrame();
    const GameManager* gm = GameManager::instance();
    // Falls back to a 60th of a second, because a zero step would never bring the bar to its rate
    // and the popup would stay open.
    const float step = gm && gm->deltaTime > 0 ? gm->deltaTime : 1.0f / 60;
    // Clamping lands exactly on the rate, which the loop's inequality test relies on.
    fill = fill > rate ? std::max(rate, fill - step) : std::min(rate, fill + step);
    if (imgFill.IsPresent()) imgFill->fillAmount = fill;
  }
  co_await engine::Seconds(1);
  Close();
}
