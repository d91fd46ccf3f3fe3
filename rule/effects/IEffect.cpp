/*
 * Drives an effect from its first Play to its return to the pool. Play launches the subclass's
 * work and starts Finishing, which polls IsComplete once a frame and then passes the effect to
 * Finish. With killAfterLifetime off nothing here ends the effect, and its owner has to call
 * Finish.
 */
#include "rule/effects/IEffect.h"

#include "board/contents/ISlotContent.h"
#include "board/session/FieldAssistant.h"
#include "kit/pool/PoolManager.h"

void IEffect::Initialize() {
  ILiveContent::Initialize();
  sound = GetComponent<ContentSound>();
  animator = GetComponent<ContentAnimator>();
}

void IEffect::Start() { Play(); }

void IEffect::Play() {
  // An effect played by its creator before Start runs is not launched a second time by Start.
  if (isStarted) return;
  gameObject()->SetActive(true);
  isStarted = true;
  Launch();
  if (killAfterLifetime) StartCoroutine(Finishing(), "Finishing");
  // An effect that already has a parent keeps it, as a rocket head does under its line explosion.
  if (!transform()->parent() && FieldAssistant::HasMain())
    if (engine::Transform* folder = FieldAssistant::main()->sceneFolder.get()) transform()->SetParent(folder, true);
}

engine::Routine IEffect::Finishing() {
  while (!IsComplete()) co_await engine::NextFrame();
  Finish(this);
}

void IEffect::Finish(ILiveContent* effect) {
  if (!engine::IsPresent(effect)) return;
  if (PoolManager::HasMain()) PoolManager::main()->StoreFx(effect);
  else effect->Kill();
}

void IEffect::Stop() {
  if (ContentAnimator* clips = animator.get()) clips->Stop();
}

void IEffect::Repaint(ItemColor color) { ISlotContent::TintSprites(gameObject(), color); }

void IEffect::PlayAnimation(const std::string& name) {
  if (ContentAnimator* clips = animator.get()) clips->Play(name);
}

void IEffect::PlaySound(const std::string& name) {
  if (ContentSound* sounds = sound.get()) sounds->Play(name);
}
