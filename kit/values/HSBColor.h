#pragma once
// A colour as hue, saturation, brightness and alpha, each in [0, 1].
#include "engine/Math.h"

struct HSBColor {
  float h = 0;
  float s = 0;
  float b = 0;
  float a = 1;

  HSBColor() = default;
  HSBColor(float h_, float s_, float b_, float a_ = 1) : h(h_), s(s_), b(b_), a(a_) {}

  static HSBColor FromColor(engine::Color color);
  engine::Color ToColor() const;
  // Between two colours; the hue goes the short way round the colour wheel, and a grey end takes
  // the hue of the other end so that the blend does not pass through unrelated colours.
  static HSBColor Lerp(HSBColor a, HSBColor b, float t);
};
