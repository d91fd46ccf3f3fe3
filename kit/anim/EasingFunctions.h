#pragma once
// Easing curves on t in [0, 1]: the standard polynomial ones and three elastic ones.
class EasingFunctions {
 public:
  static float linear(float t) { return t; }
  static float easeInQuad(float t) { return t * t; }
  static float easeOutQuad(float t) { return t * (2 - t); }
  static float easeInOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
  static float easeInCubic(float t) { return t * t * t; }
  static float easeOutCubic(float t) {
    const float u = t - 1;
    return u * u * u + 1;
  }
  static float easeInOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }
  static float easeInQuart(float t) { return t * t * t * t; }
  static float easeOutQuart(float t) {
    const float u = t - 1;
    return 1 - u * u * u * u;
  }
  static float easeInOutQuart(float t) {
    if (t < 0.5f) return 8 * t * t * t * t;
    const float u = t - 1;
    return 1 - 8 * u * u * u * u;
  }
  static float easeInQuint(float t) { return t * t * t * t * t; }
  static float easeOutQuint(float t) {
    const float u = t - 1;
    return 1 + u * u * u * u * u;
  }
  static float easeInOutQuint(float t) {
    if (t < 0.5f) return 16 * t * t * t * t * t;
    const float u = t - 1;
    return 1 + 16 * u * u * u * u * u;
  }
  // Elastic curves; their formulas divide by t (or t - 1, t - 0.5), so the end points are given.
  static float easeInElastic(float t);
  static float easeOutElastic(float t);
  static float easeInOutElastic(float t);
};
