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

  // The particle systems are reached through hooks, by default the engine's particle system; the
  // play and finding hooks are the pool's (Fx_Particle). The lifetime hook gives a system's
  // duration plus its start-lifetime multiplier, the seed hook hands it a seed.
  static inline std::function<float(engine::Component*)> particleSystemLifetime = [](engine::Component* c) {
    auto* system = dynamic_cast<engine::ParticleSystem*>(c);
    return system ? system->totalLifetime() : 0.f;
  };
  static inline std::function<void(engine::Component*, unsigned)> particleSystemSeed = [](engine::Component* c,
                                                                                          unsigned seed) {
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(c)) system->SetRandomSeed(seed);
  };

  static auto Fields() { return IEffect::Fields(); }

  bool IsComplete() override;
  void Launch() override;
  virtual std::vector<std::string> GetSoundNames() { return {"Destroying"}; }
};
