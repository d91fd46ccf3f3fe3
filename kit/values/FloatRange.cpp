/*
 * Measures, samples and converts a pair of float bounds to and from text. The bounds keep the
 * order they were given in, so the order-free methods sort them or take the absolute difference.
 */
#include "kit/values/FloatRange.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Math.h"
#include "kit/codec/FormatException.h"
#include "kit/codec/TextPattern.h"

namespace {
// Shortest text that reads back as the same float, "." as separator, "E" for the exponent.
std::string FloatText(float v) {
  // A large value such as 1e+20 comes out as "1E+20"; Parse reads neither exponents nor signs.
  std::string s = fmt::format("{}", v);
  std::replace(s.begin(), s.end(), 'e', 'E');
  return s;
}
}  // namespace

float FloatRange::interval() const { return std::fabs(max - min); }

bool FloatRange::IsInRange(float v) const { return v >= std::min(min, max) && v <= std::max(min, max); }

float FloatRange::Lerp(float t) const { return engine::Mathf::Lerp(min, max, t); }

std::string FloatRange::ToString() const { return "(" + FloatText(min) + "," + FloatText(max) + ")"; }

FloatRange FloatRange::Parse(std::string_view text) {
  // Digits before the point are optional but one must end the number: ".5" and "12" match, "5."
  // does not.
  static const TextPattern pattern(R"(\((\d*\.?\d+)\,(\d*\.?\d+)\))");
  const auto fail = [&]() -> FormatException {
    return FormatException("Can't to parse \"" + std::string(text) +
                           "\" to FloatRange format. It must have next format: (float,float)");
  };
  const auto groups = pattern.Search(text);
  if (!groups) throw fail();
  FloatRange result;
  for (int i = 0; i < 2; ++i) {
    const std::string& group = (*groups)[size_t(i)];
    float& out = i == 0 ? result.min : result.max;
    // from_chars reads "." whatever the locale.
    auto [ptr, ec] = std::from_chars(group.data(), group.data() + group.size(), out);
    // Digits can match the pattern and still be too large for a float; that also ends in
    // FormatException.
    if (ec != std::errc() || ptr != group.data() + group.size()) throw fail();
  }
  return result;
}
