/*
 * Starts the particle systems found in the object's whole tree and sets the game time at which the
 * effect counts as complete. Launch computes that time once, and IsComplete only compares the
 * clock with it.
 */
#include "rule/effects/ParticleEffect.h"

#include <algorithm>
#include <limits>

#include "engine/Random.h"
#include "engine/Time.h"
#include "kit/pool/Fx_Particle.h"

namespace {
void Collect(engine::GameObject* object, std::vector<engine::GameObject*>& out) {
  out.push_back(object);
  for (engine::Transform* child : object->transform()->children()) Collect(child->gameObject(), out);
}
}  // namespace

void ParticleEffect::Launch() {
  PlaySound("Destroying");
  const unsigned seed =
      static_cast<unsigned>(engine::Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  float lifetime = 0;
  std::vector<engine::GameObject*> objects;
  Collect(gameObject(), objects);
  for (engine::GameObject* object : objects) {
    engine::ParticleSystem* system = Fx_Particle::FindParticleSystem(object);
    if (!system) continue;
    ps = system;
    // A system that is already playing keeps its seed and is not restarted, but its lifetime still
    // counts below.
    if (!Fx_Particle::ParticleSystemIsPlaying(system)) {
      system->SetRandomSeed(seed);
      Fx_Particle::PlayParticleSystem(system);
    }
    lifetime = std::max(lifetime, system->totalLifetime());
  }
  // Lifetimes of 0.5 and 2 give now + 2; with no particle system the effect is complete at once.
  deathTime = engine::Time::time + lifetime;
}

bool ParticleEffect::IsComplete() { return engine::Time::time >= deathTime; }
