#include "kit/anim/AnimatorController.h"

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
