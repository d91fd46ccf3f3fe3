#include "kit/ui/ThisPlatform.h"

#include <cmath>

#include "engine/render/Screen.h"

bool ThisPlatform::IsIphoneX() {
  const float r = float(engine::Screen::height) / float(engine::Screen::width);
  return r >= 2.1f;
}

bool ThisPlatform::IsTablet() {
  const float r = float(engine::Screen::width) / float(engine::Screen::height);
  // Halves to even, as the rounding of the game's numbers does.
  const double rounded = std::nearbyint(double(r) * 1000.0) / 1000.0;
  return rounded == 0.75;
}
