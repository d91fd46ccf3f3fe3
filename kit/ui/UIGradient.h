#pragma once
// Colours the vertices of the UI element on its object with a two-colour gradient: vertical (0,
// `StartColor` at the bottom) or horizontal (1, `StartColor` at the left), shifted by `Offset`.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class UIGradient : public engine::Component {
 public:
  int gradientType = 0;
  engine::Color StartColor;
  engine::Color EndColor;
  float Offset = 0;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("gradientType", &UIGradient::gradientType), Field("StartColor", &UIGradient::StartColor),
                      Field("EndColor", &UIGradient::EndColor), Field("Offset", &UIGradient::Offset)};
  }

  void OnEnable() override;
  void OnDisable() override;
};
