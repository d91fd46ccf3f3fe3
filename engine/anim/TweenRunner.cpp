/*
 * Drives Tween::StepAll from the one current runner, which Ensure makes when none is present.
 */
#include "engine/anim/TweenRunner.h"

#include "engine/Time.h"
#include "engine/anim/Tween.h"

namespace engine {

namespace {
Ref<TweenRunner>& Current() {
  static Ref<TweenRunner> runner;
  return runner;
}
}  // namespace

TweenRunner* TweenRunner::Ensure() {
  auto& current = Current();
  if (current.IsPresent()) return current.get();
  auto* go = GameObject::Create("TweenRunner");
  GameObject::DontDestroyOnLoad(go);
  current = go->AddComponent<TweenRunner>();
  return current.get();
}

void TweenRunner::Update() {
  // A second runner would advance every tween twice per frame, so only the current one steps.
  if (Current().get() != this) return;
  Tween::StepAll(Time::deltaTime, Time::unscaledDeltaTime);
}

void TweenRunner::OnDestroy() {
  if (Current().get() == this) Tween::KillAll();
}

}  // namespace engine
