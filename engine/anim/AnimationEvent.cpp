/*
 * Gathers the receivers before calling them, so handlers that add or remove components cannot
 * disturb the walk, and checks each one again because an earlier handler may have destroyed it.
 */
#include "engine/anim/AnimationEvent.h"

#include <vector>

#include "engine/GameObject.h"

namespace engine {

void SendAnimationEvent(GameObject* object, const AnimationEvent& event) {
  if (!object || object->IsDestroyed()) return;
  std::vector<Ref<Component>> receivers;
  for (auto& c : object->components())
    if (!c->IsDestroyed() && dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.emplace_back(c.get());
  for (auto& r : receivers)
    if (r.IsPresent()) dynamic_cast<AnimationEventReceiver*>(r.get())->OnAnimationEvent(event);
}

}  // namespace engine
