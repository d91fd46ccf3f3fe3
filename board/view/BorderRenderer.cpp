/*
 * Turns lists of wall cells into textured quads in one mesh and hands that mesh to the object's
 * renderer. A rebuild empties the mesh, adds the vertical pieces, the horizontal pieces and then
 * the end caps, and publishes the result. The wall lists stay in the component, so it can be
 * rebuilt with other settings without passing them again.
 */
#include "board/view/BorderRenderer.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "kit/content/Project.h"

namespace {

float SlotSize() {
  if (Project::HasMain()) return Project::main()->slot_offset;
  // Built once from a default project, on the first call without a main one, and then reused.
  static const float fallback = Project().slot_offset;
  return fallback;
}

bool Has(const std::vector<int2>& list, int2 p) { return std::find(list.begin(), list.end(), p) != list.end(); }

}  // namespace

// Keeps the same mesh object across rebuilds; emptying it makes the face indices start at 0 again.
void BorderRenderer::EnsureMesh() {
  if (!mesh) {
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = gameObject()->name + "_BRMesh";
  }
  mesh->Clear();
}

void BorderRenderer::Publish() {
  auto* r = GetComponent<engine::MeshRenderer>();
  if (!r) r = gameObject()->AddComponent<engine::MeshRenderer>();
  r->mesh = mesh;
  r->sprite = material;
  r->sortingLayerName = sorting.layerName();
  r->sortingOrder = sorting.order;
}

void BorderRenderer::Rebuild(const std::vector<int2>& vertical, const std::vector<int2>& horizontal) {
  verticalBorders = vertical;
  horizontalBorders = horizontal;
  Rebuild();
}

// Emptying the stored lists too keeps a later Rebuild() from bringing the old walls back.
void BorderRenderer::Clear() {
  verticalBorders.clear();
  horizontalBorders.clear();
  EnsureMesh();
  Publish();
}

void BorderRenderer::Rebuild() {
  const float s = SlotSize();
  EnsureMesh();
  engine::Mesh& m = *mesh;
  // One face: the points bl, br, tl, tr with their texture coordinates; triangles (br, bl, tl)
  // and (tl, tr, br).
  auto face = [&](engine::Vector2 bl, engine::Vector2 br, engine::Vector2 tl, engine::Vector2 tr, engine::Vector2 uvBl,
                  engine::Vector2 uvBr, engine::Vector2 uvTl, engine::Vector2 uvTr) {
    // Read before the four vertices are added: the second face gets 4, so its triangles are 5, 4,
    // 6 and 6, 7, 5.
    const int id = int(m.vertices.size());
    for (auto p : {bl, br, tl, tr}) m.vertices.push_back({p.x, p.y, 0});
    for (auto uv : {uvBl, uvBr, uvTl, uvTr}) m.uv.push_back(uv);
    m.triangles.insert(m.triangles.end(), {id + 1, id, id + 2, id + 2, id + 3, id + 1});
  };
  auto box = [&](engine::Vector2 centre, engine::Vector2 size, const AtlasRect& r, bool vertical) {
    const float x0 = centre.x - size.x / 2, x1 = centre.x + size.x / 2;
    const float y0 = centre.y - size.y / 2, y1 = centre.y + size.y / 2;
    if (vertical)
      face({x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {r.xMin(), 1 - r.yMin()}, {r.xMax(), 1 - r.yMin()},
           {r.xMin(), 1 - r.yMax()}, {r.xMax(), 1 - r.yMax()});
    else
      face({x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {r.xMin(), 1 - r.yMax()}, {r.xMax(), 1 - r.yMax()},
           {r.xMin(), 1 - r.yMin()}, {r.xMax(), 1 - r.yMin()});
  };

  // A zero in either scale turns this kind of piece off. With slot size 1 and the default offset
  // and scale, wall (2, 3) spans x 1.9 to 2.1 and y 3 to 4.
  if (vBorderScale.x != 0 && vBorderScale.y != 0)
    for (int2 v : verticalBorders)
      box({s * (float(v.x) + vBorderOffset.x), s * (float(v.y) + 0.5f + vBorderOffset.y)},
          {s * vBorderScale.x, s * vBorderScale.y}, vB, true);
  if (hBorderScale.x != 0 && hBorderScale.y != 0)
    for (int2 h : horizontalBorders)
      box({s * (float(h.x) + 0.5f + hBorderOffset.x), s * (float(h.y) + hBorderOffset.y)},
          {s * hBorderScale.x, s * hBorderScale.y}, hB, false);

  if (corners && cornerScale.x != 0 && cornerScale.y != 0) {
    std::vector<int2> points;
    // A horizontal and a vertical line may end at the same point, which then gets one cap.
    auto add = [&](int2 p) {
      if (!Has(points, p)) points.push_back(p);
    };
    // A wall without a neighbour on one side ends its line there: walls (2, 3) and (3, 3) give
    // caps at points (2, 3) and (4, 3).
    for (int2 h : horizontalBorders) {
      if (!Has(horizontalBorders, h - int2(1, 0))) add(h);
      if (!Has(horizontalBorders, h + int2(1, 0))) add(h + int2(1, 0));
    }
    for (int2 v : verticalBorders) {
      if (!Has(verticalBorders, v - int2(0, 1))) add(v);
      if (!Has(verticalBorders, v + int2(0, 1))) add(v + int2(0, 1));
    }
    for (int2 p : points) {
      const float cx = s * (float(p.x) + cornerOffset.x), cy = s * (float(p.y) + cornerOffset.y);
      const float hw = s * cornerScale.x / 2, hh = s * cornerScale.y / 2;
      // The top edge in the bl and br places: a cap winds the other way round.
      face({cx - hw, cy + hh}, {cx + hw, cy + hh}, {cx - hw, cy - hh}, {cx + hw, cy - hh}, {cR.xMin(), 1 - cR.yMin()},
           {cR.xMax(), 1 - cR.yMin()}, {cR.xMin(), 1 - cR.yMax()}, {cR.xMax(), 1 - cR.yMax()});
    }
  }
  Publish();
}
