#pragma once
// Gives its object a random turn and size at creation: a Z rotation and scale factors drawn from
// ranges (a range without width changes nothing).
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "kit/values/FloatRange.h"
#include "kit/values/FloatRangeField.h"

class RandomTransform : public engine::Component {
 public:
  FloatRange rotationZ;  // degrees added
  FloatRange scaleX;     // factor of the x scale
  FloatRange scaleY;     // factor of the y scale
  FloatRange scale;      // factor of both

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("rotationZ", &RandomTransform::rotationZ), Field("scaleX", &RandomTransform::scaleX),
                      Field("scaleY", &RandomTransform::scaleY), Field("scale", &RandomTransform::scale)};
  }

  void Awake() override;
};
