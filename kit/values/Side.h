#pragma once
// The eight directions on the grid, counter-clockwise from Right (up is +y). The straight sides
// are the even values, the diagonals the odd ones.
#include <string_view>
#include <utility>

#include "kit/values/EnumText.h"

enum class Side : int {
  Null = -1,
  Right = 0,
  TopRight = 1,
  Top = 2,
  TopLeft = 3,
  Left = 4,
  BottomLeft = 5,
  Bottom = 6,
  BottomRight = 7,
};

template <>
struct engine::EnumNames<Side> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, Side> names[] = {
      {"Null", Side::Null},
      {"Right", Side::Right},
      {"TopRight", Side::TopRight},
      {"Top", Side::Top},
      {"TopLeft", Side::TopLeft},
      {"Left", Side::Left},
      {"BottomLeft", Side::BottomLeft},
      {"Bottom", Side::Bottom},
      {"BottomRight", Side::BottomRight},
  };
};
