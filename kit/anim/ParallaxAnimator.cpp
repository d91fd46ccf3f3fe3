/*
 * Turns a pivot's height on the screen into a fraction and poses the object from it. Fraction does
 * the mapping for both components: one samples a clip with it, the other blends start and end
 * values. Both recompute the pose each frame, and when there is no fraction they leave the object
 * as it was.
 */
#include "kit/anim/ParallaxAnimator.h"

#include "engine/anim/Animation.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

using engine::Mathf::Clamp01;

std::optional<float> ParallaxAnimator::Fraction(engine::Transform* pivot, float start, float end, bool linear,
                                                engine::Ease curve) {
  engine::Camera* camera = engine::Camera::main();
  // Equal bounds are refused because the mapping divides by their difference.
  if (!pivot || !camera || engine::Screen::height <= 0 || end == start) return std::nullopt;
  const float onScreen = camera->WorldToScreenPoint(pivot->position()).y / float(engine::Screen::height);
  // With bounds 0.2 and 0.7, a height of 0.45 gives 0.5; heights outside hold the nearer end.
  // Bounds may be reversed: from 1 to 0, a height of 0.25 gives 0.75.
  const float t = Clamp01((onScreen - start) / (end - start));
  return linear ? t : engine::Evaluate(curve, t);
}

void ParallaxAnimator::LateUpdate() {
  auto f = Fraction(pivot ? pivot.get() : transform(), start, end, linear, curve);
  auto* anim = GetComponent<engine::Animation>();
  engine::Animation::State* s = anim ? anim->DefaultState() : nullptr;
  if (!f || !s || !s->clip) return;
  // The state supplies only the clip and its length; its own time is not changed. A fraction of
  // 0.5 on a 2 s clip shows the pose at 1 s.
  s->clip->Sample(gameObject(), *f * s->length());
}

// Writes position, rotation, scale and colour together, so values set elsewhere on these are
// overwritten, even where start and end are equal.
void ParallaxTweenAnimator::LateUpdate() {
  auto f = ParallaxAnimator::Fraction(pivot ? pivot.get() : transform(), start, end, linear, curve);
  if (!f) return;
  const float t = *f;
  auto* tr = transform();
  tr->localPosition = engine::Vector3::Lerp(startPosition, endPosition, t);
  tr->localRotation = engine::Mathf::Lerp(startRotation, endRotation, t);
  tr->localScale = engine::Vector3::Lerp(startScale, endScale, t);
  const engine::Color c = engine::Color::Lerp(startColor, endColor, t);
  // The colour includes alpha and goes to the sprite renderer if there is one, otherwise to the UI
  // graphic.
  if (auto* s = GetComponent<engine::SpriteRenderer>()) s->color = c;
  else if (auto* g = GetComponent<engine::Graphic>()) g->color = c;
}
