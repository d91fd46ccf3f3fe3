#pragma once
// A pooled particle effect: shown, it plays its particle system and hides itself (back into its
// pool) as soon as the system has stopped playing, unless `skipAutoHide` is set. Without a
// particle system it hides at once.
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

  // The first particle system on the object or its children; none without one.
  static engine::ParticleSystem* FindParticleSystem(engine::GameObject* go);
  // Starts a run of the particle system (nothing for none).
  static void PlayParticleSystem(engine::ParticleSystem* system);
  // Playing lasts until the system has stopped emitting and its last particle has died.
  static bool ParticleSystemIsPlaying(const engine::ParticleSystem* system);

  static auto Fields() {
    return std::tuple{engine::Field("particle", &Fx_Particle::particle),
                      engine::Field("skipAutoHide", &Fx_Particle::skipAutoHide)};
  }

  void Show() override;

 private:
  engine::Routine Playing();
};
