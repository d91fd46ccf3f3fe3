/*
 * Turns a mesh into one screen-space triangle list: the indices are checked, each vertex goes
 * through the object's transform and then the camera, and the whole is handed to the backend in a
 * single call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"

namespace engine {

void MeshRenderer::Draw(RenderBackend& backend, const Camera& camera) const {
  if (!mesh || mesh->triangles.empty() || color.a <= 0) return;
  const Mesh& m = *mesh;
  const int n = int(m.vertices.size());
  if (m.triangles.size() % 3 != 0) {
    if (!warned_)
      Log::Error("mesh '{}' of '{}': {} triangle indices is not a multiple of three", m.name, name(),
                 m.triangles.size());
    // Both checks share this flag and nothing clears it, so a renderer logs at most one such
    // error, even after its mesh is replaced.
    warned_ = true;
    return;
  }
  for (int i : m.triangles) {
    if (i < 0 || i >= n) {
      if (!warned_) Log::Error("mesh '{}' of '{}': triangle index {} outside its {} vertices", m.name, name(), i, n);
      warned_ = true;
      return;
    }
  }
  GeometryDraw g;
  g.texture = sprite;
  g.vertices.resize(size_t(n));
  const Transform* t = transform();
  for (int i = 0; i < n; ++i) {
    Vertex2D& v = g.vertices[size_t(i)];
    Vector3 s = camera.WorldToScreenPoint(t->TransformPoint(m.vertices[size_t(i)]));
    v.position = {s.x, s.y};
    // Colours and texture coordinates may run short: with 4 vertices and 2 colours, the last two
    // vertices start white before the tint.
    Color c = size_t(i) < m.colors.size() ? m.colors[size_t(i)] : Color::white();
    v.color = {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a};
    v.uv = size_t(i) < m.uv.size() ? m.uv[size_t(i)] : Vector2{};
  }
  g.indices = m.triangles;
  backend.DrawGeometry(g);
}

}  // namespace engine
