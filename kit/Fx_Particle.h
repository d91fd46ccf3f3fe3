#pragma once
// A pooled particle effect: shown, it plays its particle system and hides itself (back into its
// pool) as soon as the system has stopped playing, unless `skipAutoHide` is set. Without a
// particle system it hides at once.
//
// The particle system is reached through three hooks, so that the effect works with whatever
// component draws particles; without them no object has a particle system.
#include <functional>
#include <tuple>

#include "engine/Fields.h"
#include "engine/Routine.h"
#include "kit/Pooler.h"

class Fx_Particle : public Pooler {
 public:
  engine::Ref<engine::Component> particle;  // the effect's particle system; else the first on the object or its children
  bool skipAutoHide = false;

  static inline std::function<engine::Component*(engine::GameObject*)> findParticleSystem =
      [](engine::GameObject*) -> engine::Component* { return nullptr; };
  static inline std::function<void(engine::Component*)> playParticleSystem = [](engine::Component*) {};
  static inline std::function<bool(engine::Component*)> particleSystemIsPlaying = [](engine::Component*) { return false; };

  static auto Fields() {
    return std::tuple{engine::Field("particle", &Fx_Particle::particle), engine::Field("skipAutoHide", &Fx_Particle::skipAutoHide)};
  }

  void Show() override;

 private:
  engine::Routine Playing();
};
