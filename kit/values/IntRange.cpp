/*
 * Measures, samples and converts a pair of integer bounds to and from text. Lerp works in single
 * precision and must bring its result back into the integer range before the cast.
 */
#include "kit/values/IntRange.h"

#include <charconv>
#include <cmath>

#include "kit/codec/FormatException.h"
#include "kit/codec/TextPattern.h"
#include "kit/values/Wrap32.h"

int IntRange::interval() const { return WrapAbs(WrapSub(max, min)); }
int IntRange::count() const { return WrapAdd(interval(), 1); }

int IntRange::Lerp(float t) const {
  t = t < 0 ? 0.f : (t > 1 ? 1.f : t);
  const float a = float(min);
  const float b = float(max);
  // Halves go to the even neighbour: (1,2) at 0.5 gives 1.5 and so 2, while (2,3) gives 2.5 and
  // also 2.
  const double v = std::nearbyint(double(a + (b - a) * t));
  // Single precision can land just outside the integer range at its very ends.
  if (v >= 2147483647.0) return 2147483647;
  // The minimum is written as a difference because 2147483648 alone does not fit an int.
  if (v <= -2147483648.0) return -2147483647 - 1;
  return int(v);
}

std::string IntRange::ToString() const { return "(" + std::to_string(min) + "," + std::to_string(max) + ")"; }

IntRange IntRange::Parse(std::string_view text) {
  // With no sign in the pattern, the text ToString gives for a negative bound is not read back.
  static const TextPattern pattern(R"(\((\d+)\,(\d+)\))");
  const auto fail = [&]() -> FormatException {
    return FormatException("Can't to parse \"" + std::string(text) +
                           "\" to IntRange format. It must have next format: (int,int)");
  };
  const auto groups = pattern.Search(text);
  if (!groups) throw fail();
  IntRange result;
  for (int i = 0; i < 2; ++i) {
    const std::string& group = (*groups)[size_t(i)];
    int& out = i == 0 ? result.min : result.max;
    // The pattern does not limit the digits, so "(1,9999999999)" matches but overflows here and
    // throws.
    auto [ptr, ec] = std::from_chars(group.data(), group.data() + group.size(), out);
    if (ec != std::errc() || ptr != group.data() + group.size()) throw fail();
  }
  return result;
}
