/*
 * Blends an element's two sets of anchors and positions by how tall the screen is.
 */
#include "engine/ui/AspectAnchors.h"

#include "engine/render/Screen.h"
#include "engine/ui/UIRect.h"

namespace engine {

float AspectAnchors::Tallness(float aspect) {
  // The tall aspect is the smaller number, so both differences run downwards: an aspect of 0.5
  // gives 0.0625 / 0.101, about 0.62.
  return Mathf::Clamp01((kWideAspect - aspect) / (kWideAspect - kTallAspect));
}

void AspectAnchors::Apply(UIRect& rect) const {
  const float t = Tallness(Screen::aspect());
  auto mix = [t](Vector2 a, Vector2 b) { return Vector2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
  rect.anchorMin = mix(anchorMinWide, anchorMinTall);
  rect.anchorMax = mix(anchorMaxWide, anchorMaxTall);
  rect.anchoredPosition = mix(positionWide, positionTall);
}

}  // namespace engine
