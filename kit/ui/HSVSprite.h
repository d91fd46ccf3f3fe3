#pragma once
// Recolours the picture of the renderer on its object once, when it is made: the hue turned by
// `hue` degrees, saturation and brightness scaled by `saturation` and `value`.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class HSVSprite : public engine::Component {
 public:
  float hue = 0;
  float saturation = 1;
  float value = 1;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("hue", &HSVSprite::hue), Field("saturation", &HSVSprite::saturation),
                      Field("value", &HSVSprite::value)};
  }

  void Awake() override;
};
