#pragma once
// Integer triple, the three-component twin of int2. Its text form is "(x, y, z)".
#include <string>
#include <string_view>

struct int3 {
  int x = 0;
  int y = 0;
  int z = 0;

  constexpr int3() = default;
  constexpr int3(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

  // Component-wise; integers wrap on overflow.
  int3 operator+(int3 o) const;
  int3 operator-(int3 o) const;
  int3 operator*(int k) const;
  bool operator==(const int3&) const = default;

  // "(x, y, z)".
  std::string ToString() const;
  // The first "(int, int, int)" anywhere in the text; FormatException when there is none.
  static int3 Parse(std::string_view text);
};
