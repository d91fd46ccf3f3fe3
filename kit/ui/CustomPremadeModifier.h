#pragma once
// The corner radii of the rounded images: the same for every rectangle.
#include <array>

#include "engine/GameObject.h"
#include "engine/Math.h"

class CustomPremadeModifier : public engine::Component {
 public:
  // Radius factors of the four corners (1, 1, 1, 0), whatever the rectangle.
  std::array<float, 4> CalculateRadius(const engine::Rect& /*imageRect*/) const { return {1, 1, 1, 0}; }
};
