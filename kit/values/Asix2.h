#pragma once
// A plane of 3D space on which grid coordinates and 2D vectors are laid out.
#include <string_view>
#include <utility>

#include "kit/values/EnumText.h"

enum class Asix2 : int { XY = 0, XZ = 1, YZ = 2 };

template <>
struct engine::EnumNames<Asix2> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, Asix2> names[] = {
      {"XY", Asix2::XY}, {"XZ", Asix2::XZ}, {"YZ", Asix2::YZ}};
};
