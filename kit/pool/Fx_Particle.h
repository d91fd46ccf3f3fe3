#pragma once
// A pooled particle effect: shown, it plays its particle system and hides itself (back into its
// pool) as soon as the system has stopped playing, unless `skipAutoHide` is set. Without a
// particle system it hides at once.
//
// The particle system is reached through three hooks, by default the engine's particle system;
// tests may put stand-ins there.
#include <functional>
#include <tuple>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "kit/pool/Pooler.h"

class Fx_Particle : public Pooler {
 public:
  engine::Ref<engine::ParticleSystem>
      particle;  // the effect's particle system; else the first on the object or its children
  bool skipAutoHide = false;

  static inline std::function<engine::Component*(engine::GameObject*)> findParticleSystem =
      [](engine::GameObject* go) -> engine::Component* {
    return go ? go->GetComponentInChildren<engine::ParticleSystem>() : nullptr;
  };
  static inline std::function<void(engine::Component*)> playParticleSystem = [](engine::Component* c) {
    if (auto* system = dynamic_cast<engine::ParticleSystem*>(c)) system->Play();
  };
  // Playing lasts until the system has stopped emitting and its last particle has died.
  static inline std::function<bool(engine::Component*)> particleSystemIsPlaying = [](engine::Component* c) {
    auto* system = dynamic_cast<engine::ParticleSystem*>(c);
    return system && system->IsAlive();
  };

  static auto Fields() {
    return std::tuple{engine::Field("particle", &Fx_Particle::particle),
                      engine::Field("skipAutoHide", &Fx_Particle::skipAutoHide)};
  }

  void Show() override;

 private:
  engine::Routine Playing();
};
