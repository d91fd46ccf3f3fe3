#pragma once
// An effect that plays every particle system of its object and children with one shared seed and
// is complete once the longest of them has run its course.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "rule/effects/IEffect.h"

class ParticleEffect : public IEffect {
 public:
  engine::Ref<engine::Component> ps;  // the last particle system found
  double deathTime = 0;               // game time at which the effect is complete

  static auto Fields() { return IEffect::Fields(); }

  bool IsComplete() override;
  void Launch() override;
  virtual std::vector<std::string> GetSoundNames() { return {"Destroying"}; }
};
