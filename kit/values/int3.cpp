/*
 * Three-component integer arithmetic and text conversion. The operators wrap per component, and
 * Parse reads back what ToString writes, throwing FormatException for text it cannot turn into
 * three 32-bit numbers.
 */
#include "kit/values/int3.h"

#include <charconv>

#include "kit/codec/FormatException.h"
#include "kit/codec/TextPattern.h"
#include "kit/values/Wrap32.h"

int3 int3::operator+(int3 o) const { return {WrapAdd(x, o.x), WrapAdd(y, o.y), WrapAdd(z, o.z)}; }
int3 int3::operator-(int3 o) const { return {WrapSub(x, o.x), WrapSub(y, o.y), WrapSub(z, o.z)}; }
int3 int3::operator*(int k) const { return {WrapMul(x, k), WrapMul(y, k), WrapMul(z, k)}; }

std::string int3::ToString() const {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

int3 int3::Parse(std::string_view text) {
  // The search accepts surrounding text: "at (1, 2, 3)" gives 1, 2, 3.
  static const TextPattern pattern(R"(\((-?\d+)\,\s*(-?\d+)\,\s*(-?\d+)\))");
  const auto fail = [&]() -> FormatException {
    return FormatException("Can't to parse \"" + std::string(text) +
                           "\" to int3 format. It must have next format: (int,int,int)");
  };
  const auto groups = pattern.Search(text);
  if (!groups) throw fail();
  int3 result;
  // Same order as the pattern's groups, so group i lands in component i.
  int* out[3] = {&result.x, &result.y, &result.z};
  for (size_t i = 0; i < 3; ++i) {
    const std::string& group = (*groups)[i];
    auto [ptr, ec] = std::from_chars(group.data(), group.data() + group.size(), *out[i]);
    // The pattern does not limit the digits: 2147483648 matches but exceeds 32 bits, so from_chars
    // reports an error and the text is rejected.
    if (ec != std::errc() || ptr != group.data() + group.size()) throw fail();
  }
  return result;
}
