#pragma once
// Sets the speed and start point of its object's default clip at start: `offset` is a fraction
// of the clip's length. With `realTimeScale` the clip runs at that speed in real time, whatever
// the game's time scale (also while the game is paused).
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class AnimationSpeed : public engine::Component {
 public:
  float speed = 1;
  float offset = 0;
  bool realTimeScale = false;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("speed", &AnimationSpeed::speed), Field("offset", &AnimationSpeed::offset),
                      Field("realTimeScale", &AnimationSpeed::realTimeScale)};
  }

  void Start() override;
  void Update() override;
};
