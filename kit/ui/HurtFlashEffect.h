#pragma once
// Blinks its mesh's colour `flashCount` times, each flash and each pause `interval` seconds long.
#include <optional>
#include <tuple>

#include "engine/Fields.h"
#include "engine/Routine.h"

class HurtFlashEffect : public engine::Component {
 public:
  int flashCount = 3;
  float interval = 0.1f;
  engine::Color flashColor{1, 1, 1, 1};

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("flashCount", &HurtFlashEffect::flashCount), Field("interval", &HurtFlashEffect::interval),
                      Field("flashColor", &HurtFlashEffect::flashColor)};
  }

  void Flash();

 private:
  engine::Routine Flashing();
  std::optional<engine::Color> normal_;  // the colour between flashes, kept when a flash restarts
};
