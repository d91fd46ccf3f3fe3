#pragma once
// Easing curves of the tweens: f(0) = 0 and f(1) = 1 exactly; the back and elastic curves
// overshoot in between.
#include <string_view>
#include <utility>

#include "engine/Fields.h"

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
};

// The eased value of t in [0, 1] (t outside is clamped).
float Evaluate(Ease ease, float t);

template <>
struct EnumNames<Ease> {
  static constexpr bool defined = true;
  static constexpr std::pair<std::string_view, Ease> names[] = {
      {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
      {"InOutExpo", Ease::InOutExpo},   {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},   {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic}};
};

}  // namespace engine
