/*
 * Places a graphic by the UIRect on its object, without which it catches no pointer, and works out
 * gradient colours per vertex.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UIRect.h"

namespace engine {

UIRect* Graphic::rectTransform() const { return GetComponent<UIRect>(); }

bool Graphic::Raycast(Vector2 screen) const {
  const UIRect* r = rectTransform();
  return r && r->ContainsScreenPoint(screen);
}

}  // namespace engine

namespace engine {

Color Graphic::VertexColor(Color base, Rect r, Vector2 local) const {
  if (!gradient_) return base;
  const Gradient& g = *gradient_;
  // At x = 25 in a width of 100 starting at 0, an offset of 0.1 takes the blend at 0.35. A side of
  // no size counts as 0, avoiding a division by zero.
  float along =
      g.horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  Color blend = Color::Lerp(g.start, g.end, along + g.offset);
  return {base.r * blend.r, base.g * blend.g, base.b * blend.b, base.a * blend.a};
}

}  // namespace engine
