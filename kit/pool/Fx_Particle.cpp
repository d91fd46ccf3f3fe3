/*
 * Shows a pooled effect and runs a coroutine that polls its particle system once a frame, hiding
 * the object when the system is done or gone.
 */
#include "kit/pool/Fx_Particle.h"

void Fx_Particle::Show() {
  gameObject()->SetActive(true);
  if (!skipAutoHide) StartCoroutine(Playing(), "Playing");
}

engine::ParticleSystem* Fx_Particle::FindParticleSystem(engine::GameObject* go) {
  return go ? go->GetComponentInChildren<engine::ParticleSystem>() : nullptr;
}

void Fx_Particle::PlayParticleSystem(engine::ParticleSystem* system) {
  if (system) system->Play();
}

bool Fx_Particle::ParticleSystemIsPlaying(const engine::ParticleSystem* system) { return system && system->IsAlive(); }

engine::Routine Fx_Particle::Playing() {
  engine::ParticleSystem* system = particle.IsPresent() ? particle.get() : nullptr;
  if (!system) system = FindParticleSystem(gameObject());
  if (!system) {
    Hide();
    co_return;
  }
  // The system can be destroyed while the coroutine waits for a frame, so each pass tests this
  // reference, not the raw pointer.
  engine::Ref<engine::ParticleSystem> ref = system;
  PlayParticleSystem(system);
  for (;;) {
    co_await engine::NextFrame();
    if (!ref || !ParticleSystemIsPlaying(ref.get())) break;
  }
  Hide();
}
