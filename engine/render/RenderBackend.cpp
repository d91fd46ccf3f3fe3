/*
 * Splits a text alignment into a horizontal and a vertical sign, and cuts one rectangle to
 * another.
 */
#include "engine/render/RenderBackend.h"

#include <algorithm>

namespace engine {

int HorizontalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::MiddleLeft:
    case TextAlignment::LowerLeft:
      return -1;
    case TextAlignment::UpperRight:
    case TextAlignment::MiddleRight:
    case TextAlignment::LowerRight:
      return 1;
    default:
      return 0;
  }
}

int VerticalOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::UpperLeft:
    case TextAlignment::UpperCenter:
    case TextAlignment::UpperRight:
      return 1;
    case TextAlignment::LowerLeft:
    case TextAlignment::LowerCenter:
    case TextAlignment::LowerRight:
      return -1;
    default:
      return 0;
  }
}

Rect Intersection(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Clamped so that rectangles lying apart give zero size, not a negative one: x spans 0 to 10 and
  // 20 to 30 give x0 = 20, x1 = 10 and width 0. Judge an overlap by the size, since x and y are
  // filled in either way.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace engine
