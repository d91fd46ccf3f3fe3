#pragma once
// Receives the clip events of board objects: "PlayAnimation" switches clips (a 0.2 s cross-fade),
// "SoundShot" plays a sound like AudioAssistant::Shot, "DestroyIt" destroys the object.
#include <string>

#include "engine/GameObject.h"
#include "engine/anim/AnimationEvent.h"

class ChipAnimationEvent : public engine::Component, public engine::AnimationEventReceiver {
 public:
  void PlayAnimation(const std::string& name);
  void SoundShot(const std::string& name);
  void DestroyIt();
  // Kept for old clips; only logs.
  void DestroySelf();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
