/*
 * Blinks a mesh through one named coroutine, which Flash stops and starts afresh.
 */
#include "kit/ui/HurtFlashEffect.h"

#include "engine/render/MeshRenderer.h"

void HurtFlashEffect::Flash() {
  StopCoroutine("Flashing");
  StartCoroutine(Flashing(), "Flashing");
}

engine::Routine HurtFlashEffect::Flashing() {
  auto* mesh = GetComponent<engine::MeshRenderer>();
  if (!mesh) co_return;
  engine::Ref<engine::MeshRenderer> ref = mesh;
  // A restart may find the mesh still in flashColor, so the colour saved by the interrupted run is
  // kept.
  if (!normal_) normal_ = mesh->color;
  for (int i = 0; i < flashCount; ++i) {
    ref->color = flashColor;
    co_await engine::Seconds(interval);
    if (!ref) co_return;
    ref->color = *normal_;
    co_await engine::Seconds(interval);
    if (!ref) co_return;
  }
  normal_.reset();
}
