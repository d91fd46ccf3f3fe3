/*
 * Turns the object's transform and sprite settings into one screen-space draw request, leaving out
 * sprites that are empty, fully transparent or without area.
 */
#include "engine/render/SpriteRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace engine {

void SpriteRenderer::Draw(RenderBackend& backend, const Camera& camera) const {
  if (sprite.empty() || color.a <= 0) return;
  const Transform* t = transform();
  Vector3 scale = t->lossyScale();
  float ppu = camera.pixelsPerUnit();
  float w = size.x * std::fabs(scale.x) * ppu, h = size.y * std::fabs(scale.y) * ppu;
  if (w <= 0 || h <= 0) return;
  Vector3 c = camera.WorldToScreenPoint(t->position());
  SpriteDraw d;
  d.sprite = sprite;
  d.screen = {c.x - w / 2, c.y - h / 2, w, h};
  d.rotation = t->rotation();
  d.tint = color;
  // The width and height above use the scale's magnitude, so its sign is applied here; a negative
  // scale and a set flip switch cancel out.
  d.flipX = flipX != (scale.x < 0);
  d.flipY = flipY != (scale.y < 0);
  d.hue = MaterialFloat("_Hue", 0);
  d.saturation = MaterialFloat("_Saturation", 1);
  d.value = MaterialFloat("_Value", 1);
  backend.DrawSprite(d);
}

}  // namespace engine
