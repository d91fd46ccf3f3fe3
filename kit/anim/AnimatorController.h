#pragma once
// Plays states of an animator by name and passes on the names its clips report: clip events
// "OnEvent" and "OnComplete" (with the name as their text) reach `onEvent` and `onComplete`.
#include <functional>
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"

class AnimatorController : public engine::Component, public engine::AnimationEventReceiver {
 public:
  engine::Ref<engine::Animator> animator;
  std::function<void(const std::string&)> onEvent;
  std::function<void(const std::string&)> onComplete;

  static auto Fields() { return std::tuple{engine::Field("animator", &AnimatorController::animator)}; }

  void Awake() override;
  void PlayAnim(const std::string& name);
  void OnEvent(const std::string& name);
  void OnComplete(const std::string& name);
  void OnAnimationEvent(const engine::AnimationEvent& e) override;

  // Waits until `done` (set when the state reports its end), but no longer than the state's clip
  // length plus kWaitMargin from `since` (game time): a clip whose end event is misnamed, or a
  // state the animator does not have, ends the wait with a log line naming `who` and the state.
  engine::Routine WaitForState(const bool& done, std::string state, double since, std::string who) const;
  static constexpr float kWaitMargin = 1.0f;
};
