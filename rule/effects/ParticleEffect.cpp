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
    engine::Component* system = Fx_Particle::findParticleSystem ? Fx_Particle::findParticleSystem(object) : nullptr;
    if (!system) continue;
    ps = system;
    if (!Fx_Particle::particleSystemIsPlaying || !Fx_Particle::particleSystemIsPlaying(system)) {
      if (particleSystemSeed) particleSystemSeed(system, seed);
      if (Fx_Particle::playParticleSystem) Fx_Particle::playParticleSystem(system);
    }
    if (particleSystemLifetime) lifetime = std::max(lifetime, particleSystemLifetime(system));
  }
  deathTime = engine::Time::time + lifetime;
}

bool ParticleEffect::IsComplete() { return engine::Time::time >= deathTime; }
