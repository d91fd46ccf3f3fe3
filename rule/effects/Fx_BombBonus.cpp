/*
 * Flies a projectile with a tween, then plays its end particles and kills it. Run starts the
 * flight, its completion calls Finish, and WaitEndParticle delays the Kill while particles play.
 */
#include "rule/effects/Fx_BombBonus.h"

#include "engine/anim/Tween.h"
#include "kit/pool/Fx_Particle.h"

void Fx_BombBonus::Run(engine::Vector2 pos, engine::Vector2 target, std::function<void()> callback,
                       bool /*randomdirection*/) {
  transform()->SetPosition({pos.x, pos.y, 0});
  if (engine::ParticleSystem* t = trail.get()) t->Clear();
  gameObject()->SetActive(true);
  if (engine::ParticleSystem* p = startParticle.get()) Fx_Particle::PlayParticleSystem(p);
  // The tween holds a Ref, so the callback still runs if the projectile has gone before arrival.
  engine::Ref<Fx_BombBonus> self(this);
  engine::Tween::Move(transform(), {target.x, target.y, 0}, Duration)
      ->SetEase(engine::Ease::InOutCubic)
      .OnComplete([self, callback] {
        // Finish may kill the projectile at once, so nothing after it touches fx.
        if (Fx_BombBonus* fx = self.get()) fx->Finish();
        if (callback) callback();
      });
}

void Fx_BombBonus::Finish() {
  engine::ParticleSystem* p = endParticle.get();
  if (!p) {
    Kill();
    return;
  }
  Fx_Particle::PlayParticleSystem(p);
  StartCoroutine(WaitEndParticle(), "Finish");
}

engine::Routine Fx_BombBonus::WaitEndParticle() {
  while (endParticle.IsPresent() && Fx_Particle::ParticleSystemIsPlaying(endParticle.get()))
    co_await engine::NextFrame();
  Kill();
}
