#include "kit/pool/Fx_Particle.h"

void Fx_Particle::Show() {
  gameObject()->SetActive(true);
  if (!skipAutoHide) StartCoroutine(Playing(), "Playing");
}

engine::Routine Fx_Particle::Playing() {
  engine::Component* system = particle.IsPresent() ? particle.get() : nullptr;
  if (!system && findParticleSystem) system = findParticleSystem(gameObject());
  if (!system) {
    Hide();
    co_return;
  }
  engine::Ref<engine::Component> ref = system;
  if (playParticleSystem) playParticleSystem(system);
  for (;;) {
    co_await engine::NextFrame();
    if (!ref || !particleSystemIsPlaying || !particleSystemIsPlaying(ref.get())) break;
  }
  Hide();
}
