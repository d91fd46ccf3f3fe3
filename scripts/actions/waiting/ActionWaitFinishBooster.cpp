/*
 * Holds a script step until the player has used a booster, polling the control mode and the
 * booster assistant once a frame. Logic sets the rule's runBoostersWhileTutorial, waits for Click
 * mode or for a run to start and stop, then waits for Click mode to end and clears the flag.
 * OnDialogueComplete clears it as well, because the routine may be stopped before its last lines.
 */
#include "scripts/actions/waiting/ActionWaitFinishBooster.h"

#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "kit/content/ILiveContent.h"
#include "kit/profile/CurrentUser.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterButton.h"
#include "rule/boosters/BoosterPanel.h"
#include "scripts/actions/waiting/WaitSteps.h"

namespace {

LevelRule* Rule() {
  SessionInfo* s = SessionInfo::current.get();
  return s ? s->rule.get() : nullptr;
}

bool InClickMode() { return ControlAssistant::HasMain() && ControlAssistant::main()->GetMode() == ControlMode::Click; }

void AllowBoosters(bool allow) {
  if (LevelRule* rule = Rule()) rule->runBoostersWhileTutorial = allow;
}

bool BoosterRunning() { return BoosterAssistant::HasMain() && BoosterAssistant::main()->isRunning; }

}  // namespace

bool ActionWaitFinishBooster::AnyBoosterCanStart() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session) return false;
  if (!session->SelectedBoosters.empty() || BoosterRunning()) return true;
  CurrentUser* user = CurrentUser::main();
  if (!user) return false;
  const SessionInfo::Settings& on = session->settings;
  BoosterPanel* bar = BoosterPanel::main.get();
  if (!bar) return false;
  for (const auto& ref : bar->buttons()) {
    BoosterButton* button = ref.get();
    IBooster* booster = button ? button->boosterTemplate.get() : nullptr;
    if (!booster || !button->gameObject()->activeInHierarchy() || user->Item(booster->itemID) <= 0) continue;
    const bool single = dynamic_cast<ISingleUseBooster*>(booster) != nullptr;
    const bool multi = dynamic_cast<IMultipleUseBooster*>(booster) != nullptr;
    const bool tazlet = dynamic_cast<ITazletBooster*>(booster) != nullptr;
    // The single-use kind needs only its switch; the other two must be unlocked too. With the
    // first switch off and the second on, an owned, unlocked multiple-use booster still counts.
    if ((single && on.sBoostersEnable) || (multi && on.mBoostersEnable && booster->IsUnlocked()) ||
        (tazlet && on.tBoostersEnable && booster->IsUnlocked()))
      return true;
  }
  return false;
}

engine::Routine ActionWaitFinishBooster::Logic() {
  wait_steps::TransparentBlock(false);
  AllowBoosters(true);
  // Until an aimed booster waits for its target, or a booster without one has run.
  bool ran = false;
  while (!InClickMode()) {
    // Idle frames before a run keep waiting; after a running frame has set ran, the next idle one
    // ends the loop.
    if (BoosterRunning()) ran = true;
    else if (ran) break;
    // Asked again on each frame until a run is seen, so the wait also ends if the last usable
    // booster goes away meanwhile.
    if (!ran && !AnyBoosterCanStart()) {
      engine::Log::Warn("ActionWaitFinishBooster: no booster can start; the step does not wait");
      break;
    }
    co_await engine::NextFrame();
  }
  while (InClickMode()) co_await engine::NextFrame();
  AllowBoosters(false);
  wait_steps::TransparentBlock(true);
}

void ActionWaitFinishBooster::OnDialogueComplete() { AllowBoosters(false); }
