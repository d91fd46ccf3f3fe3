#pragma once
// An effect that plays every particle system of its object and children with one shared seed and
// is complete once the longest of them has run its course.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "rule/IEffect.h"

class ParticleEffect : public IEffect {
 public:
  engine::Ref<engine::Component> ps;  // the last particle system found
  double deathTime = 0;               // game time at which the effect is complete

  // The particle systems are reached through hooks, so the effect works with whatever component
  // draws particles; the play and finding hooks are the pool's (Fx_Particle). The lifetime hook
  // gives a system's duration plus its start-lifetime multiplier, the seed hook hands it a seed.
  static inline std::function<float(engine::Component*)> particleSystemLifetime = [](engine::Component*) { return 0.f; };
  static inline std::function<void(engine::Component*, unsigned)> particleSystemSeed = [](engine::Component*, unsigned) {};

  static auto Fields() { return IEffect::Fields(); }

  bool IsComplete() override;
  void Launch() override;
  virtual std::vector<std::string> GetSoundNames() { return {"Destroying"}; }
};
