/*
 * Computes the elastic curves as sines with a varying swing, answering the point where the formula
 * would divide by zero first.
 */
#include "kit/anim/EasingFunctions.h"

#include <cmath>

float EasingFunctions::easeInElastic(float t) {
  // This is the curve's limit: near 0 the product tends to −0.04 × 25 = −1, and adding 1 gives 0.
  if (t == 0) return 0;
  return (0.04f - 0.04f / t) * std::sin(25 * t) + 1;
}

float EasingFunctions::easeOutElastic(float t) {
  if (t == 1) return 1;
  const float u = t - 1;
  return 0.04f * t / u * std::sin(25 * u);
}

float EasingFunctions::easeInOutElastic(float t) {
  const float u = t - 0.5f;
  if (u == 0) return 0.5f;
  // The halves meet at 0.5: 0.01 × 50 from below, 1 − 0.01 × 50 from above.
  return u < 0 ? (0.02f + 0.01f / u) * std::sin(50 * u) : (0.02f - 0.01f / u) * std::sin(50 * u) + 1;
}
