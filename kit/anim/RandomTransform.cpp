/*
 * Applies its random changes once, in Awake: the Z turn is added to the local rotation, while the
 * common scale factor multiplies on top of the per-axis ones.
 */
#include "kit/anim/RandomTransform.h"

#include "engine/Random.h"

void RandomTransform::Awake() {
  auto* t = transform();
  auto draw = [](const FloatRange& r) { return engine::Random::Range(r.min, r.max); };
  if (rotationZ.interval() != 0) t->localRotation += draw(rotationZ);
  if (scaleX.interval() != 0) t->localScale.x *= draw(scaleX);
  if (scaleY.interval() != 0) t->localScale.y *= draw(scaleY);
  if (scale.interval() != 0) {
    const float s = draw(scale);
    t->localScale.x *= s;
    t->localScale.y *= s;
  }
}
