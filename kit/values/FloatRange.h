#pragma once
// A pair of decimal bounds, given in either order.
#include <string>
#include <string_view>

class FloatRange {
 public:
  float min = 0;
  float max = 0;

  FloatRange() = default;
  FloatRange(float min_, float max_) : min(min_), max(max_) {}
  // A number v is the range (v, v).
  FloatRange(float v) : min(v), max(v) {}  // NOLINT: a plain number converts to a range, as designs write it

  float interval() const;         // |max - min|
  bool IsInRange(float v) const;  // between the bounds, both included
  float Lerp(float t) const;      // from min to max, t clamped to [0, 1]
  FloatRange GetClone() const { return *this; }

  // "(min,max)" with "." as decimal separator.
  std::string ToString() const;
  // The first "(d.d,d.d)" (no signs, no blanks) anywhere in the text; FormatException otherwise.
  static FloatRange Parse(std::string_view text);
};
