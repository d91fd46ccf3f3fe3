#pragma once
// The particle effect of a line explosion, with a rocket head flying out along every direction
// of the explosion (three side by side, one slot apart, for a big one).
#include <tuple>
#include <vector>

#include "kit/values/Side.h"
#include "rule/effects/ParticleEffect.h"

class LineExplosionEffect : public ParticleEffect {
 public:
  engine::Ref<IEffect> rocketHeadTemplate;
  bool isBigFx = false;
  std::vector<engine::Ref<IEffect>> rocketHeads;

  static auto Fields() {
    return std::tuple_cat(ParticleEffect::Fields(),
                          std::tuple{engine::Field("rocketHeadTemplate", &LineExplosionEffect::rocketHeadTemplate),
                                     engine::Field("isBigFx", &LineExplosionEffect::isBigFx)});
  }

  void SetSides(const std::vector<Side>& sides);

 private:
  void AddHead(Side side, engine::Vector3 localPosition);
};
