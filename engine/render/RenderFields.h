/*
 * Ties each text alignment to its spelling in templates by specialising EnumNames for it.
 */
#pragma once
// Names of the drawing enumerations as templates write them.
#include <utility>

#include "engine/Fields.h"
#include "engine/render/RenderBackend.h"

namespace engine {

template <>
struct EnumNames<TextAlignment> {
  static constexpr bool defined = true;
  // Nothing here checks the table against the enumeration, so a value added to TextAlignment needs
  // its own row, and a changed string changes what templates must write.
  static constexpr std::pair<const char*, TextAlignment> names[] = {
      {"UpperLeft", TextAlignment::UpperLeft},       {"UpperCenter", TextAlignment::UpperCenter},
      {"UpperRight", TextAlignment::UpperRight},     {"MiddleLeft", TextAlignment::MiddleLeft},
      {"MiddleCenter", TextAlignment::MiddleCenter}, {"MiddleRight", TextAlignment::MiddleRight},
      {"LowerLeft", TextAlignment::LowerLeft},       {"LowerCenter", TextAlignment::LowerCenter},
      {"LowerRight", TextAlignment::LowerRight},
  };
};

}  // namespace engine
