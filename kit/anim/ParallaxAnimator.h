#pragma once
// Poses its object by where a pivot stands on the screen: the pivot's height on the screen as a
// fraction of the screen height, mapped from [start, end] to [0, 1] (through `curve` unless
// `linear`), picks the point of the object's default clip that is shown.
#include <optional>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/anim/Ease.h"

class ParallaxAnimator : public engine::Component {
 public:
  engine::Ref<engine::Transform> pivot;  // its own transform when empty
  float start = 0;
  float end = 1;
  bool linear = true;
  engine::Ease curve = engine::Ease::InOutQuad;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("pivot", &ParallaxAnimator::pivot), Field("start", &ParallaxAnimator::start),
                      Field("end", &ParallaxAnimator::end), Field("linear", &ParallaxAnimator::linear),
                      Field("curve", &ParallaxAnimator::curve)};
  }

  void LateUpdate() override;

  // The mapped fraction for a pivot, none without a camera or a screen.
  static std::optional<float> Fraction(engine::Transform* pivot, float start, float end, bool linear,
                                       engine::Ease curve);
};

// The same mapping, applied to a move, turn, scale and colour between start and end values.
class ParallaxTweenAnimator : public engine::Component {
 public:
  engine::Ref<engine::Transform> pivot;
  float start = 0;
  float end = 1;
  bool linear = true;
  engine::Ease curve = engine::Ease::InOutQuad;
  engine::Vector3 startPosition{}, endPosition{};
  float startRotation = 0, endRotation = 0;
  engine::Vector3 startScale{1, 1, 1}, endScale{1, 1, 1};
  engine::Color startColor{}, endColor{};

  static auto Fields() {
    using engine::Field;
    using P = ParallaxTweenAnimator;
    return std::tuple{Field("pivot", &P::pivot),
                      Field("start", &P::start),
                      Field("end", &P::end),
                      Field("linear", &P::linear),
                      Field("curve", &P::curve),
                      Field("startPosition", &P::startPosition),
                      Field("endPosition", &P::endPosition),
                      Field("startRotation", &P::startRotation),
                      Field("endRotation", &P::endRotation),
                      Field("startScale", &P::startScale),
                      Field("endScale", &P::endScale),
                      Field("startColor", &P::startColor),
                      Field("endColor", &P::endColor)};
  }

  void LateUpdate() override;
};
