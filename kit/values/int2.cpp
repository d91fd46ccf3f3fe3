/*
 * Grid coordinate arithmetic, distances, projection onto a 3D plane and conversion to and from
 * text. The operators go through the wrapping 32-bit helpers, so overflow is defined, and the side
 * operators reuse them after turning the side into an offset.
 */
#include "kit/values/int2.h"

#include <algorithm>
#include <charconv>

#include "kit/Utils.h"
#include "kit/codec/FormatException.h"
#include "kit/codec/TextPattern.h"
#include "kit/values/Wrap32.h"

int2 int2::operator+(int2 o) const { return {WrapAdd(x, o.x), WrapAdd(y, o.y)}; }
int2 int2::operator-(int2 o) const { return {WrapSub(x, o.x), WrapSub(y, o.y)}; }
int2 int2::operator*(int k) const { return {WrapMul(x, k), WrapMul(y, k)}; }
int2 int2::operator+(Side side) const { return *this + Utils::ToInt2(side); }
int2 int2::operator-(Side side) const { return *this - Utils::ToInt2(side); }

// Steps needed when only straight moves are allowed: from (1, 2) to (4, 0) it is 3 + 2 = 5.
int int2::FourSideDistanceTo(int2 d) const { return WrapAdd(WrapAbs(WrapSub(x, d.x)), WrapAbs(WrapSub(y, d.y))); }

// A diagonal step covers both axes at once, so the longer axis decides: (1, 2) to (4, 0) is 3.
int int2::EightSideDistanceTo(int2 d) const { return std::max(WrapAbs(WrapSub(x, d.x)), WrapAbs(WrapSub(y, d.y))); }

bool int2::IsItHit(int min_x, int min_y, int max_x, int max_y) const {
  return x >= min_x && x <= max_x && y >= min_y && y <= max_y;
}

engine::Vector3 int2::ToVector(Asix2 plane, bool inverse) const {
  const float a = float(inverse ? y : x);
  const float b = float(inverse ? x : y);
  switch (plane) {
    case Asix2::XZ:
      return {a, 0, b};
    case Asix2::YZ:
      return {0, b, a};
    case Asix2::XY:
    default:
      return {a, b, 0};
  }
}

std::string int2::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

int2 int2::Parse(std::string_view text) {
  // Built once, on the first call. Spaces are accepted only after the comma, so "(3, -4)" matches
  // and "( 3,-4)" does not.
  static const TextPattern pattern(R"(\((-?\d+)\,\s*(-?\d+)\))");
  const auto fail = [&]() -> FormatException {
    return FormatException("Can't to parse \"" + std::string(text) +
                           "\" to int2 format. It must have next format: (int,int)");
  };
  const auto groups = pattern.Search(text);
  if (!groups) throw fail();
  int2 result;
  for (int i = 0; i < 2; ++i) {
    // Group 0 is the first captured number, not the whole match.
    const std::string& group = (*groups)[size_t(i)];
    int& out = i == 0 ? result.x : result.y;
    auto [ptr, ec] = std::from_chars(group.data(), group.data() + group.size(), out);
    // A number that does not fit in 32 bits is no coordinate: the same format error.
    if (ec != std::errc() || ptr != group.data() + group.size()) throw fail();
  }
  return result;
}
