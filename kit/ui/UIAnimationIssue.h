#pragma once
// Keeps an animated UI element redrawing while its clip plays. Our canvas lays out and draws every
// element afresh each frame, so an animated element always shows its current state; the switches
// are kept so that templates that set them load unchanged.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class UIAnimationIssue : public engine::Component {
 public:
  bool vertices = true;
  bool layout = false;
  bool material = false;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("vertices", &UIAnimationIssue::vertices), Field("layout", &UIAnimationIssue::layout),
                      Field("material", &UIAnimationIssue::material)};
  }
};
