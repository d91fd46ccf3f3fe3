/*
 * Flies an item with a count label to a target, reports the arrival and then destroys the item.
 * OnRun sets up the tweens, Arrive calls the caller back, and Finish hides the item while its last
 * particles play.
 */
#include "rule/effects/Fx_ClampItem.h"

#include "engine/anim/Tween.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/pool/Fx_Particle.h"

void Fx_ClampItem::OnRun(engine::Vector3 pos, engine::Vector3 targetPos, float speed, float delay,
                         std::function<void()> done, int value) {
  transform()->SetPosition(pos);
  if (engine::TextRenderer* text = txtValue.get()) text->text = "x" + std::to_string(value);
  if (!audioStart.empty()) AudioAssistant::Shot(audioStart);
  // Here speed is a duration, not a rate: 0.8 gives a flight of 0.4 s, so a larger value is
  // slower.
  const float flight = speed * 0.5f;
  engine::Ref<Fx_ClampItem> self(this);
  auto arrive = [self, done] {
    if (Fx_ClampItem* fx = self.get()) fx->Arrive(done);
  };
  engine::SpriteRenderer* shown = icon.get();
  if (!useScaleIcon || !shown) {
    engine::Tween::Move(transform(), targetPos, flight)
        ->SetDelay(delay)
        .SetEase(engine::Ease::InBack)
        .OnComplete(arrive);
    return;
  }
  engine::Ref<engine::Transform> iconTransform = shown->transform();
  // Saved before the tween changes it, so that the icon can shrink back to this size.
  const engine::Vector3 former = shown->transform()->localScale;
  // The icon first grows for 1 s, and the delay counts from there: with speed 0.8 and delay 0.2
  // the item arrives after 1 + 0.2 + 0.4 = 1.6 s, against 0.6 s without the scaling.
  engine::Tween::Scale(shown->transform(), former * 1.5f, 1.f)
      ->OnComplete([self, iconTransform, former, targetPos, flight, delay, arrive] {
        Fx_ClampItem* fx = self.get();
        if (!fx) return;
        if (engine::Transform* t = iconTransform.get())
          engine::Tween::Scale(t, former, flight)->SetDelay(delay).SetEase(engine::Ease::InBack);
        engine::Tween::Move(fx->transform(), targetPos, flight)
            ->SetDelay(delay)
            .SetEase(engine::Ease::InBack)
            .OnComplete(arrive);
      });
}

void Fx_ClampItem::Arrive(const std::function<void()>& done) {
  // The caller is told on arrival, before the sound and particles of Finish.
  if (done) done();
  StartCoroutine(Finish(), "Finish");
}

engine::Routine Fx_ClampItem::Finish() {
  if (engine::TextRenderer* text = txtValue.get()) text->text.clear();
  // Hides the icon but keeps the object active, since its coroutine still has to wait for the
  // particles.
  if (engine::SpriteRenderer* shown = icon.get()) shown->SetEnabled(false);
  if (!audioClip.empty()) AudioAssistant::Shot(audioClip);
  if (!particleDone.IsPresent()) {
    engine::GameObject::Destroy(gameObject());
    co_return;
  }
  Fx_Particle::PlayParticleSystem(particleDone.get());
  while (particleDone.IsPresent() && Fx_Particle::ParticleSystemIsPlaying(particleDone.get()))
    co_await engine::NextFrame();
  engine::GameObject::Destroy(gameObject());
}
