/*
 * Sends the text to the backend as a single unwrapped run, with its size converted to pixels.
 */
#include "engine/render/TextRenderer.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine {

void TextRenderer::Draw(RenderBackend& backend, const Camera& camera) const {
  if (text.empty() || color.a <= 0) return;
  float px = size * std::fabs(transform()->lossyScale().y) * camera.pixelsPerUnit();
  if (px < 1) return;
  Vector3 c = camera.WorldToScreenPoint(transform()->position());
  TextDraw d;
  d.runs.push_back({text, color, px, false});
  d.alignment = alignment;
  // A box without extent at the object's position, so the alignment alone decides where the text
  // lies around that point.
  d.screen = {c.x, c.y, 0, 0};
  d.wrap = false;
  backend.DrawText(d);
}

}  // namespace engine
