#pragma once
// A code-driven wobble: every frame each enabled channel (Z rotation, X and Y scale, X and Y
// position, alpha) is set to offset + amplitude × sin(frequency × (phase + t)), plus velocity × t
// for rotation and position. t is the component's own time since it started, or the game's time
// (scaled or unscaled).
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class LinearAnimatior : public engine::Component {
 public:
  struct Channel {
    bool enabled = false;
    float offset = 0;
    float amplitude = 0;
    float frequency = 1;
    float phase = 0;
    float velocity = 0;  // rotation and position only
    float At(float t, bool withVelocity) const;
    static auto Fields() {
      using engine::Field;
      return std::tuple{Field("enabled", &Channel::enabled),     Field("offset", &Channel::offset),
                        Field("amplitude", &Channel::amplitude), Field("frequency", &Channel::frequency),
                        Field("phase", &Channel::phase),         Field("velocity", &Channel::velocity)};
    }
  };
  enum class TimeSource { Own = 0, Game = 1, GameUnscaled = 2 };

  Channel rotationZ, scaleX, scaleY, positionX, positionY, alpha;
  TimeSource timeSource = TimeSource::Own;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("rotationZ", &LinearAnimatior::rotationZ),  Field("scaleX", &LinearAnimatior::scaleX),
                      Field("scaleY", &LinearAnimatior::scaleY),        Field("positionX", &LinearAnimatior::positionX),
                      Field("positionY", &LinearAnimatior::positionY),  Field("alpha", &LinearAnimatior::alpha),
                      Field("timeSource", &LinearAnimatior::timeSource)};
  }

  void Update() override;

 private:
  float own_ = 0;
};

template <>
struct engine::EnumNames<LinearAnimatior::TimeSource> {
  static constexpr bool defined = true;
  using T = LinearAnimatior::TimeSource;
  static constexpr std::pair<std::string_view, T> names[] = {
      {"Own", T::Own}, {"Game", T::Game}, {"GameUnscaled", T::GameUnscaled}};
};
