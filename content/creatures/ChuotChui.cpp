/*
 * Keeps a two-state block whose state is drawn at setup and flipped by the reaction, while one
 * routine named "Switching" plays the matching clip and then the resting one. The state changes
 * before the clip starts, so a hit is judged by the new state at once.
 */
#include "content/creatures/ChuotChui.h"

#include "kit/audio/AudioAssistant.h"
#include "kit/values/PlayRandom.h"

int ChuotChui::Hit(HitContextPtr context) {
  if (state != State::Tho) return 0;
  return BoardContent::Hit(std::move(context));
}

void ChuotChui::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) {
  // 51 chances in 100 to start out.
  state = PlayRandom::Range(0, 100) <= 50 ? State::Tho : State::Thut;
  StopCoroutine("Switching");
  StartCoroutine(Switching(state), "Switching");
}

void ChuotChui::ChangeState() {
  state = state == State::Thut ? State::Tho : State::Thut;
  StopCoroutine("Switching");
  StartCoroutine(Switching(state), "Switching");
}

engine::Routine ChuotChui::Switching(State to) {
  const bool out = to == State::Tho;
  if (ContentAnimator* clips = animator.get()) co_await clips->PlayAndWait(out ? "Tho" : "Thut");
  if (out) ThoDone();
  else ThutDone();
}

engine::Routine ChuotChui::Destroying() {
  // Otherwise a switch still waiting on its clip could start a resting clip over the destroying
  // one.
  StopCoroutine("Switching");
  AddPoints(kDestroyReward);
  AudioAssistant::Shot("Tazlet_BreakMoss");
  if (ContentAnimator* clips = animator.get()) co_await clips->PlayAndWait("Destroying");
  else co_await engine::NextFrame();
}

engine::Routine ChuotChuiReaction::React() {
  ForEachOnBoard([](ChuotChui* mole) { mole->ChangeState(); });
  co_return;
}
