#pragma once
// A named event of a clip, at a time of the clip, with a text argument. When a playing clip passes
// it, every component of the playing object that is an AnimationEventReceiver hears it.
#include <string>

namespace engine {

class GameObject;

struct AnimationEvent {
  float time = 0;
  std::string functionName;
  std::string stringParameter;
};

class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

// Hands the event to every receiving component of the object (enabled or not, as the platform
// does), in component order.
void SendAnimationEvent(GameObject* object, const AnimationEvent& event);

}  // namespace engine
