#pragma once
// Integer grid coordinate, compared by value; the key of every board map. Its text form is
// "(x, y)". Where a coordinate may be missing, use std::optional<int2>.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "kit/values/Asix2.h"
#include "kit/values/Side.h"

struct int2 {
  int x = 0;
  int y = 0;

  constexpr int2() = default;
  constexpr int2(int x_, int y_) : x(x_), y(y_) {}

  static const int2 zero;
  static const int2 right;
  static const int2 up;
  static const int2 left;
  static const int2 down;
  static const int2 one;

  // Component-wise; integers wrap on overflow.
  int2 operator+(int2 o) const;
  int2 operator-(int2 o) const;
  int2 operator*(int k) const;
  friend int2 operator*(int k, int2 a) { return a * k; }
  // Scaling by a fraction is not a grid operation; convert to a vector first.
  int2 operator*(float) const = delete;
  int2 operator*(double) const = delete;
  // Plus or minus the side's unit offset.
  int2 operator+(Side side) const;
  int2 operator-(Side side) const;

  bool operator==(const int2&) const = default;

  int FourSideDistanceTo(int2 d) const;   // |dx| + |dy|
  int EightSideDistanceTo(int2 d) const;  // max(|dx|, |dy|)
  // Inside the inclusive box.
  bool IsItHit(int min_x, int min_y, int max_x, int max_y) const;

  int2 GetClone() const { return *this; }
  int2 XtoY() const { return {y, x}; }
  explicit operator engine::Vector2() const { return {float(x), float(y)}; }
  // The coordinates on the plane's axes (XY: (x, y, 0), XZ: (x, 0, y), YZ: (0, y, x)), with x and
  // y exchanged first when `inverse` is set.
  engine::Vector3 ToVector(Asix2 plane, bool inverse = false) const;

  // "(x, y)".
  std::string ToString() const;
  // The first "(int, int)" anywhere in the text; FormatException when there is none.
  static int2 Parse(std::string_view text);
};

inline constexpr int2 int2::zero{0, 0};
inline constexpr int2 int2::right{1, 0};
inline constexpr int2 int2::up{0, 1};
inline constexpr int2 int2::left{-1, 0};
inline constexpr int2 int2::down{0, -1};
inline constexpr int2 int2::one{1, 1};

template <>
struct std::hash<int2> {
  std::size_t operator()(const int2& p) const noexcept {
    const std::uint64_t k = (std::uint64_t(std::uint32_t(p.x)) << 32) | std::uint32_t(p.y);
    return std::hash<std::uint64_t>{}(k * 0x9E3779B97F4A7C15ull);
  }
};
