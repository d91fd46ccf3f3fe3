/*
 * Carries one star from appearance to destruction as a chain of callbacks. OnRun grows it in
 * place, the end of the growth starts the shrink and the move together, and the end of the move
 * reports the arrival and starts Finish. Finish waits out the burst and destroys the object, so
 * one object serves one run.
 */
#include "rule/effects/Fx_StarHit.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Tween.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/pool/Fx_Particle.h"

void Fx_StarHit::OnRun(engine::Vector3 from, engine::Vector3 to, float /*speed*/, float /*delay*/,
                       std::function<void()> done) {
  engine::Transform* t = transform();
  t->SetPosition(from);
  t->localScale = {0, 0, 0};
  AudioAssistant::Shot("Get_star_ingredient");
  engine::Ref<Fx_StarHit> self(this);
  // The growth takes 0.8 s and the flight 1 s, so done comes about 1.8 s after OnRun.
  engine::Tween::Scale(t, 1.f, 0.8f)->SetEase(engine::Ease::OutBack).OnComplete([self, to, done] {
    Fx_StarHit* fx = self.get();
    if (!fx) return;
    engine::Tween::Scale(fx->transform(), 0.5f, 1.f)->SetEase(engine::Ease::InBack);
    engine::Tween::Move(fx->transform(), to, 1.f)->SetEase(engine::Ease::InBack).OnComplete([self, done] {
      Fx_StarHit* arrived = self.get();
      // Called before the null check, so the caller hears of the arrival even when the star itself
      // is gone by then.
      if (done) done();
      if (!arrived) return;
      arrived->StartCoroutine(arrived->Finish(), "Finish");
      AudioAssistant::Shot("Star");
    });
  });
}

void Fx_StarHit::PlayAnim() {
  if (auto* animation = GetComponent<engine::Animation>()) animation->Play();
}

engine::Routine Fx_StarHit::Finish() {
  if (engine::Graphic* shown = icon.get()) shown->SetEnabled(false);
  engine::ParticleSystem* particles = particleDone.get();
  if (!particles) {
    engine::GameObject::Destroy(gameObject());
    co_return;
  }
  Fx_Particle::PlayParticleSystem(particles);
  while (particleDone.IsPresent() && Fx_Particle::ParticleSystemIsPlaying(particleDone.get()))
    co_await engine::NextFrame();
  engine::GameObject::Destroy(gameObject());
}
