/*
 * Starts animator states by name and routes clip events by their function name to the two
 * callbacks, either of which may be unset. WaitForState does not listen to those events itself:
 * the caller's flag has to be set from outside, and the routine polls it once a frame against a
 * deadline in game time.
 */
#include "kit/anim/AnimatorController.h"

#include "engine/Log.h"
#include "engine/Time.h"

void AnimatorController::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void AnimatorController::PlayAnim(const std::string& name) {
  if (animator) animator->Play(name);
}

void AnimatorController::OnEvent(const std::string& name) {
  if (onEvent) onEvent(name);
}

void AnimatorController::OnComplete(const std::string& name) {
  if (onComplete) onComplete(name);
}

void AnimatorController::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "OnEvent") OnEvent(e.stringParameter);
  else if (e.functionName == "OnComplete") OnComplete(e.stringParameter);
}

// `done` stays a reference so that the loop sees it change; the flag must therefore outlive the
// routine.
engine::Routine AnimatorController::WaitForState(const bool& done, std::string state, double since,
                                                 std::string who) const {
  // Taken by value: the routine outlives the caller's arguments once it waits a frame.
  const engine::Animator* a = animator.get();
  // The animator is read only before the first wait. An unknown state gets length 0, which leaves
  // just the margin.
  const bool known = a && a->HasState(state);
  const float length = known ? a->StateLength(state) : 0;
  // The deadline counts from `since`, not from this call: since 10 and a 2 s clip give 13, so a
  // call made at 11 waits at most 2 s.
  const double until = since + length + kWaitMargin;
  while (!done && engine::Time::time < until) co_await engine::NextFrame();
  if (done) co_return;
  if (!known)
    engine::Log::Warn("{}: the animator has no state \"{}\"; it went on after {:.1f} s", who, state, kWaitMargin);
  else
    engine::Log::Warn(
        "{}: the state \"{}\" did not report its end (an \"OnComplete\" event named \"{}\") within its "
        "{:.2f} s clip and {:.1f} s more; it went on",
        who, state, state, length, kWaitMargin);
}
