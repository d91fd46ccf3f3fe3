/*
 * Maps clip events to actions by comparing the event's function name; the event's text is the clip
 * or sound name, and an unknown function name is ignored.
 */
#include "kit/anim/ChipAnimationEvent.h"

#include "engine/Log.h"
#include "engine/anim/Animation.h"
#include "kit/audio/AudioAssistant.h"

void ChipAnimationEvent::PlayAnimation(const std::string& name) {
  // An object without a clip player ignores the request.
  if (auto* anim = GetComponent<engine::Animation>()) anim->CrossFade(name, 0.2f);
}

void ChipAnimationEvent::SoundShot(const std::string& name) { AudioAssistant::Shot(name); }

void ChipAnimationEvent::DestroyIt() { engine::GameObject::Destroy(gameObject()); }

void ChipAnimationEvent::DestroySelf() { engine::Log::Warn("Don't use it!!!!"); }

void ChipAnimationEvent::OnAnimationEvent(const engine::AnimationEvent& e) {
  if (e.functionName == "PlayAnimation") PlayAnimation(e.stringParameter);
  else if (e.functionName == "SoundShot") SoundShot(e.stringParameter);
  else if (e.functionName == "DestroyIt") DestroyIt();
  else if (e.functionName == "DestroySelf") DestroySelf();
}
