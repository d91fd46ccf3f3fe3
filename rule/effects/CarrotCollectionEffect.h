#pragma once
// A collection effect that first hops sideways, towards its target's side: half a slot up and
// over, then down beside where it started, rests there a moment and then flies to the target.
#include <tuple>

#include "engine/Math.h"
#include "rule/effects/CollectionEffect.h"

class CarrotCollectionEffect : public CollectionEffect {
 public:
  engine::Vector3 target1{};
  engine::Vector3 target2{};
  int right = 1;
  bool IsInit = false;
  int step = 0;
  float time = 1.f;

  static auto Fields() { return CollectionEffect::Fields(); }

  void Initialize() override;
  engine::Vector3 GetNewPosition(engine::Vector3 target) override;
};
