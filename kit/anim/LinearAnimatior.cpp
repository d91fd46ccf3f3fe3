/*
 * Computes each enabled channel afresh from one time value per frame and writes the result over
 * the object's transform or colour. Nothing accumulates except the component's own clock, and
 * disabled channels leave their values untouched.
 */
#include "kit/anim/LinearAnimatior.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

using engine::Time;

// The phase is in time units, as it is added before the multiplication: with frequency 2, a phase
// of 0.5 shifts the sine by 1 radian.
float LinearAnimatior::Channel::At(float t, bool withVelocity) const {
  return offset + amplitude * std::sin(frequency * (phase + t)) + (withVelocity ? velocity * t : 0.f);
}

void LinearAnimatior::Update() {
  // Advances whatever the time source, so a later switch to Own does not restart at 0.
  own_ += Time::deltaTime;
  const float t = timeSource == TimeSource::Own    ? own_
                  : timeSource == TimeSource::Game ? float(Time::time)
                                                   : float(Time::unscaledTime);
  auto* tr = transform();
  if (rotationZ.enabled) tr->localRotation = rotationZ.At(t, true);
  if (scaleX.enabled) tr->localScale.x = scaleX.At(t, false);
  if (scaleY.enabled) tr->localScale.y = scaleY.At(t, false);
  if (positionX.enabled || positionY.enabled) {
    // Starting from the current position keeps z and a disabled axis as they are.
    engine::Vector3 p = tr->localPosition;
    if (positionX.enabled) p.x = positionX.At(t, true);
    if (positionY.enabled) p.y = positionY.At(t, true);
    tr->localPosition = p;
  }
  if (alpha.enabled) {
    const float a = alpha.At(t, false);
    if (auto* s = GetComponent<engine::SpriteRenderer>()) s->color.a = a;
    else if (auto* g = GetComponent<engine::Graphic>()) g->color.a = a;
  }
}
