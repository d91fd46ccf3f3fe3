/*
 * Converts canvas positions to world points at z 0 and returns other positions unchanged, z
 * included.
 */
#include "kit/ui/WorldPoint.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

bool OnScreenOverlay(const engine::Transform* t) {
  // The walk starts at the object itself, so a canvas's own transform counts too.
  for (; t; t = t->parent())
    if (t->gameObject()->GetComponent<engine::Canvas>()) return true;
  return false;
}

engine::Vector3 WorldPointOf(const engine::Transform* t) {
  if (!t) return engine::Vector3::zero();
  const engine::Vector3 p = t->position();
  engine::Camera* camera = engine::Camera::main();
  if (!camera || !OnScreenOverlay(t)) return p;
  const engine::Vector3 world = camera->ScreenToWorldPoint({p.x, p.y, 0});
  return {world.x, world.y, 0};
}
