/*
 * Draws a sprite or a plain rectangle, whole or partly filled. DrawUI cuts the rectangle and the
 * texture's unit square by the same fraction, and DrawPart sends the piece as a sprite or as
 * geometry; a partial radial fill goes to DrawRadial, as geometry. Sizes stay in local units until
 * the transform takes them to the screen.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {
constexpr float kTwoPi = 2 * Mathf::PI;
}

void Image::DrawUI(RenderBackend& backend) const {
  const UIRect* ui = rectTransform();
  Color c = drawColor();
  if (!ui || c.a <= 0) return;
  Rect r = ui->rect();
  if (r.width <= 0 || r.height <= 0) return;
  if (imageType != ImageType::Filled) {
    DrawPart(backend, r, {0, 0, 1, 1}, c);
    return;
  }
  float f = Mathf::Clamp01(fillAmount);
  if (f <= 0) return;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      // Origin 1 fills from the right: with f = 0.25 and a width of 200 from x = 0, the part
      // starts at 150, is 50 wide and reads the texture from 0.75. The picture is uncovered, not
      // squeezed.
      if (fillOrigin == 1)
        DrawPart(backend, {r.x + r.width * (1 - f), r.y, r.width * f, r.height}, {1 - f, 0, f, 1}, c);
      else DrawPart(backend, {r.x, r.y, r.width * f, r.height}, {0, 0, f, 1}, c);
      break;
    case FillMethod::Vertical:
      if (fillOrigin == 1)
        DrawPart(backend, {r.x, r.y + r.height * (1 - f), r.width, r.height * f}, {0, 1 - f, 1, f}, c);
      else DrawPart(backend, {r.x, r.y, r.width, r.height * f}, {0, 0, 1, f}, c);
      break;
    case FillMethod::Radial360:
      // A full turn is just the rectangle, so DrawRadial only gets amounts between 0 and 1.
      if (f >= 1) DrawPart(backend, r, {0, 0, 1, 1}, c);
      else DrawRadial(backend, r, f, c);
      break;
  }
}

// One axis-aligned part of the element (in its local units), rotated with it about its origin.
void Image::DrawPart(RenderBackend& backend, Rect local, Rect source, Color c) const {
  const Transform* t = transform();
  Vector3 origin = t->position(), scale = t->lossyScale();
  if (sprite.empty() || gradient()) {
    // A plain rectangle, or one with coloured vertices: drawn as geometry so that rotation and
    // scale stay exact.
    const Rect whole = rectTransform() ? rectTransform()->rect() : local;
    GeometryDraw g;
    g.texture = sprite;
    // Colours are taken against the whole element, not the part, so a half-filled bar shows half
    // of its gradient instead of all of it squeezed in.
    auto at = [&](float x, float y, float u, float v) {
      Vector3 p = t->TransformPoint({x, y, 0});
      g.vertices.push_back({{p.x, p.y}, VertexColor(c, whole, {x, y}), {u, v}});
    };
    const float u0 = source.x, u1 = source.x + source.width, v0 = source.y, v1 = source.y + source.height;
    at(local.x, local.y, u0, v0);
    at(local.x, local.y + local.height, u0, v1);
    at(local.x + local.width, local.y + local.height, u1, v1);
    at(local.x + local.width, local.y, u1, v0);
    g.indices = {0, 1, 2, 0, 2, 3};
    backend.DrawGeometry(g);
    return;
  }
  // These ends ignore rotation, which the draw applies about the pivot. A negative scale swaps
  // them: x = -50, width 100, scale -2 and origin 300 give 400 and 200, hence the min and fabs
  // below and the flip flags.
  float x0 = origin.x + local.x * scale.x, x1 = origin.x + (local.x + local.width) * scale.x;
  float y0 = origin.y + local.y * scale.y, y1 = origin.y + (local.y + local.height) * scale.y;
  SpriteDraw d;
  d.sprite = sprite;
  d.screen = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  if (d.screen.width <= 0 || d.screen.height <= 0) return;
  d.rotation = t->rotation();
  // The origin as a fraction of the screen rectangle: (300 - 200) / 200 = 0.5 in that example. The
  // size test above keeps the divisor from being zero.
  d.pivot = {(origin.x - d.screen.x) / d.screen.width, (origin.y - d.screen.y) / d.screen.height};
  d.tint = c;
  d.source = source;
  d.flipX = scale.x < 0;
  d.flipY = scale.y < 0;
  backend.DrawSprite(d);
}

// A pie slice from the fill origin, as a fan of triangles from the rectangle's centre to its edge.
void Image::DrawRadial(RenderBackend& backend, Rect r, float amount, Color c) const {
  const float cx = r.x + r.width / 2, cy = r.y + r.height / 2, hw = r.width / 2, hh = r.height / 2;
  static constexpr float kStart[] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};  // bottom, right, top, left
  const float start = kStart[std::clamp(fillOrigin, 0, 3)];
  const float dir = fillClockwise ? -1.f : 1.f;
  const float sweep = amount * kTwoPi;

  // Angles along the sweep: its two ends and every corner of the rectangle in between.
  std::vector<float> steps{0};
  // Corners need vertices of their own, or the straight edge between two neighbouring steps would
  // cut them off.
  const float cornerAngles[] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
  for (float a : cornerAngles) {
    // The difference can be negative and fmod keeps the sign, so two turns are added first.
    // Clockwise from the top of a square, the top-right corner lies PI / 4 along; an amount of
    // 0.25 sweeps PI / 2 and so takes in that corner alone.
    float along = std::fmod((a - start) * dir + 2 * kTwoPi, kTwoPi);
    if (along > 0 && along < sweep) steps.push_back(along);
  }
  steps.push_back(sweep);
  // The corners were tested in a fixed order, not that of the sweep, and the fan joins neighbours.
  std::sort(steps.begin(), steps.end());

  const Transform* t = transform();
  GeometryDraw g;
  g.texture = sprite;
  auto add = [&](float x, float y) {
    Vector3 p = t->TransformPoint({x, y, 0});
    g.vertices.push_back({{p.x, p.y}, VertexColor(c, r, {x, y}), {(x - r.x) / r.width, (y - r.y) / r.height}});
  };
  // The centre must be vertex 0, as every triangle starts from it.
  add(cx, cy);
  for (float along : steps) {
    float a = start + dir * along, dx = std::cos(a), dy = std::sin(a);
    // The distance to the edge is the nearer of the crossings with the vertical and horizontal
    // sides; a direction parallel to a side gets a huge distance, so the other one wins.
    float k = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    add(cx + dx * k, cy + dy * k);
  }
  // The two ends alone make one triangle, and each corner between them adds another.
  for (int i = 1; i + 1 < int(g.vertices.size()); ++i) g.indices.insert(g.indices.end(), {0, i, i + 1});
  backend.DrawGeometry(g);
}

}  // namespace engine
