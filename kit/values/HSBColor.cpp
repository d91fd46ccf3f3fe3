/*
 * Converts colours to hue, saturation and brightness and back, and blends two of them along the
 * hue circle. Hue is a fraction of a full turn, split into six sectors.
 */
#include "kit/values/HSBColor.h"

#include <algorithm>
#include <cmath>

HSBColor HSBColor::FromColor(engine::Color c) {
  const float mx = std::max({c.r, c.g, c.b});
  const float mn = std::min({c.r, c.g, c.b});
  HSBColor out(0, 0, mx, c.a);
  const float range = mx - mn;
  if (mx > 0) out.s = range / mx;
  if (range > 0) {
    float h;
    // The largest channel picks the part of the circle. For (1, 0, 0.5) red gives -0.5, which is
    // -0.083 after the division by 6 and wraps to 0.917.
    if (mx == c.r) h = (c.g - c.b) / range;
    else if (mx == c.g) h = 2 + (c.b - c.r) / range;
    else h = 4 + (c.r - c.g) / range;
    h /= 6;
    if (h < 0) h += 1;
    out.h = h;
  }
  return out;
}

engine::Color HSBColor::ToColor() const {
  const float value = std::clamp(b, 0.f, 1.f);
  const float sat = std::clamp(s, 0.f, 1.f);
  if (sat <= 0) return {value, value, value, a};
  float hue = h - std::floor(h);
  const float sector = hue * 6;
  // A tiny negative hue can round up to exactly 1 above, making the sector 6; the remainder brings
  // it back to 0.
  const int i = int(std::floor(sector)) % 6;
  const float f = sector - std::floor(sector);
  const float p = value * (1 - sat);
  const float q = value * (1 - sat * f);
  const float t = value * (1 - sat * (1 - f));
  switch (i) {
    case 0:
      return {value, t, p, a};
    case 1:
      return {q, value, p, a};
    case 2:
      return {p, value, t, a};
    case 3:
      return {p, q, value, a};
    case 4:
      return {t, p, value, a};
    default:
      return {value, p, q, a};
  }
}

HSBColor HSBColor::Lerp(HSBColor x, HSBColor y, float t) {
  float h1 = x.h, h2 = y.h;
  if (x.s == 0 || x.b == 0) h1 = h2;
  if (y.s == 0 || y.b == 0) h2 = h1;
  float d = h2 - h1;
  // From hue 0.9 to 0.1 the difference -0.8 becomes 0.2, so the blend crosses red instead of
  // passing through green and blue.
  if (d > 0.5f) d -= 1;
  if (d < -0.5f) d += 1;
  float h = h1 + d * t;
  h -= std::floor(h);
  return {h, x.s + (y.s - x.s) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
