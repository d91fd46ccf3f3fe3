/*
 * Start sets the default clip's speed and start time once; Update rewrites only the speed, each
 * frame, in real-time mode while the clip plays.
 */
#include "kit/anim/AnimationSpeed.h"

#include "engine/Time.h"
#include "engine/anim/Animation.h"

using engine::Animation;
using engine::Time;

void AnimationSpeed::Start() {
  auto* anim = GetComponent<Animation>();
  Animation::State* s = anim ? anim->DefaultState() : nullptr;
  if (!s) return;
  s->speed = speed;
  // An offset of 0.25 on a 2 s clip starts it at 0.5 s.
  s->time = double(offset) * s->length();
}

void AnimationSpeed::Update() {
  if (!realTimeScale) return;
  auto* anim = GetComponent<Animation>();
  Animation::State* s = anim ? anim->DefaultState() : nullptr;
  if (!s || !s->playing) return;
  if (Time::timeScale > 0) {
    // Dividing cancels the game's scaling: speed 1 at time scale 0.5 gives 2, and 2 × 0.5 is 1
    // again in real time.
    s->speed = speed / Time::timeScale;
  } else {
    s->speed = speed;
    anim->Advance(*s, Time::unscaledDeltaTime);  // the clip's own step moves nothing at time scale 0
  }
}
