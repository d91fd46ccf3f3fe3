/*
 * Turns a list of cells into one mesh. Rebuild works in strict order: cells and shared corner
 * points, neighbour lists, corner contacts, borders, insets, then corner pieces and strips, which
 * read the already moved points. The result collects in `built`, and Publish copies it to the
 * drawn mesh. EnsureMesh has to run first, since it creates the mesh and empties the previous
 * result.
 */
#include "board/view/SlotRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "board/design/LevelAssistant.h"
#include "board/design/LevelDesign.h"
#include "engine/Log.h"
#include "engine/render/MeshRenderer.h"
#include "kit/Utils.h"
#include "kit/content/Project.h"

namespace {

float SlotSize() {
  if (Project::HasMain()) return Project::main()->slot_offset;
  static const float fallback = Project().slot_offset;
  return fallback;
}

// Packs x into the high half and y into the low half. The unsigned cast keeps a negative y from
// spreading its sign bits over x: (1, -1) becomes 0x1FFFFFFFF.
long long Key(int2 p) { return (static_cast<long long>(p.x) << 32) ^ static_cast<unsigned int>(p.y); }

struct Point {
  engine::Vector2 position;
  // A negative x marks a fill point, for which Publish substitutes the centre of `fillRect`.
  engine::Vector2 uv2{-1, 0};
};

// Four point indices; -1 where a proxy face has no point.
struct Face {
  int sortID = 0;
  int bl = -1, br = -1, tl = -1, tr = -1;
  int GetPoint(Side side) const {
    switch (side) {
      case Side::TopRight:
        return tr;
      case Side::TopLeft:
        return tl;
      case Side::BottomLeft:
        return bl;
      case Side::BottomRight:
        return br;
      default:
        return -1;
    }
  }
  std::pair<int, int> GetBorder(Side side) const {
    switch (side) {
      case Side::Right:
        return {br, tr};
      case Side::Top:
        return {tr, tl};
      case Side::Left:
        return {bl, tl};
      case Side::Bottom:
        return {bl, br};
      default:
        return {-1, -1};
    }
  }
};

struct Cell {
  int2 coord;
  Face face;
  // Sides with a neighbouring cell, diagonals included. Splitting a corner contact removes
  // entries, so the later steps treat those two cells as unconnected.
  std::vector<Side> near;
  int sortID = 0;
  bool Has(Side s) const { return std::find(near.begin(), near.end(), s) != near.end(); }
  void Remove(Side s) { near.erase(std::remove(near.begin(), near.end(), s), near.end()); }
};

struct Border {
  int cell;  // index into the cell list (proxy cells included)
  Side side;
  // Read for diagonal sides alone: true picks the outer corner rectangle, false the inner one.
  bool outer;
};

}  // namespace

float SlotRenderer::BorderSize(Side side) const {
  switch (side) {
    case Side::Right:
      return sizeRight;
    case Side::Top:
      return sizeTop;
    case Side::Left:
      return sizeLeft;
    case Side::Bottom:
      return sizeBottom;
    default:
      return 0;
  }
}

const SlotRenderer::AtlasRect& SlotRenderer::BorderRect(Side side) const {
  switch (side) {
    case Side::Right:
      return BR;
    case Side::Top:
      return BT;
    case Side::Left:
      return BL;
    case Side::Bottom:
      return BB;
    default:
      throw std::invalid_argument("The side is not straight");
  }
}

const SlotRenderer::AtlasRect& SlotRenderer::OuterCornerRect(Side side) const {
  // Top and bottom are swapped between the side and the rectangle's name, so TopRight gives oBR.
  switch (side) {
    case Side::TopRight:
      return oBR;
    case Side::TopLeft:
      return oBL;
    case Side::BottomLeft:
      return oTL;
    case Side::BottomRight:
      return oTR;
    default:
      throw std::invalid_argument("The side is straight");
  }
}

const SlotRenderer::AtlasRect& SlotRenderer::InnerCornerRect(Side side) const {
  // Here left and right are swapped instead: TopRight gives iTL.
  switch (side) {
    case Side::TopRight:
      return iTL;
    case Side::TopLeft:
      return iTR;
    case Side::BottomLeft:
      return iBR;
    case Side::BottomRight:
      return iBL;
    default:
      throw std::invalid_argument("The side is straight");
  }
}

engine::MeshRenderer* SlotRenderer::drawer() {
  auto* r = GetComponent<engine::MeshRenderer>();
  if (!r) r = gameObject()->AddComponent<engine::MeshRenderer>();
  return r;
}

void SlotRenderer::EnsureMesh() {
  if (!mesh) {
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = gameObject()->name + "_SRMesh";
  }
  // The same mesh object is refilled on each build, so whoever shares the pointer sees the new
  // shape.
  mesh->Clear();
  built = {};
}

void SlotRenderer::Rebuild(const std::vector<int2>& newSlots) {
  slots = newSlots;
  Rebuild();
}

void SlotRenderer::Clear() {
  slots.clear();
  EnsureMesh();
  Publish();
}

void SlotRenderer::LoadLevel() {
  // Without a loaded design the current mesh stays as it is.
  if (!LevelAssistant::HasMain() || !LevelAssistant::main()->design) return;
  std::vector<int2> positions;
  for (const auto& s : LevelAssistant::main()->design->slots) positions.push_back(s.position);
  Rebuild(positions);
}

void SlotRenderer::Publish() {
  // The drawn mesh: the fill samples the middle of its atlas area, the pieces their own rectangles.
  const engine::Vector2 fill{fillRect.x + fillRect.width / 2, fillRect.y + fillRect.height / 2};
  mesh->vertices = built.vertices;
  mesh->triangles = built.triangles;
  mesh->uv.clear();
  // The test relies on atlas rectangles having no negative x; such a coordinate would be taken for
  // fill.
  for (const auto& uv : built.uv2) mesh->uv.push_back(uv.x < 0 ? fill : uv);
  auto* r = drawer();
  r->mesh = mesh;
  // When the flag is off, the renderer keeps whatever sprite it already has.
  if (rewriteMaterial) r->sprite = material;
  r->sortingLayerName = sorting.layerName();
  r->sortingOrder = sorting.order;
}

void SlotRenderer::Rebuild() {
  const float s = SlotSize();
  EnsureMesh();

  // Cells, in list order; a repeated position leaves the mesh empty.
  std::vector<Cell> cells;
  std::map<long long, int> byCoord;
  for (int2 p : slots) {
    if (byCoord.count(Key(p))) {
      engine::Log::Error("SlotRenderer {}: the position ({}, {}) is listed twice", gameObject()->name, p.x, p.y);
      // `built` is still empty at this point, so publishing wipes the earlier outline instead of
      // leaving it on screen.
      Publish();
      return;
    }
    byCoord[Key(p)] = int(cells.size());
    // The sort id grows to the right and falls with height: cell (3, 2) gets -197 and cell (3, 1)
    // gets -97. Rows stay apart while the x values span fewer than 100 columns.
    cells.push_back({p, {}, {}, p.x - 100 * p.y});
  }
  auto cellAt = [&](int2 p) -> Cell* {
    auto it = byCoord.find(Key(p));
    return it == byCoord.end() ? nullptr : &cells[size_t(it->second)];
  };

  // Shared points, one per distinct position, in order of first appearance.
  std::vector<Point> points;
  std::map<std::pair<float, float>, int> pointAt;
  auto shared = [&](float x, float y) {
    // Exact float keys work because neighbours compute a common edge with the same expression: the
    // right edge of column 2 and the left edge of column 3 are both 3 * s. Two cells side by side
    // thus yield 6 points, not 8.
    auto [it, added] = pointAt.emplace(std::pair{x, y}, int(points.size()));
    if (added) points.push_back({{x, y}});
    return it->second;
  };
  for (Cell& c : cells) {
    for (Side side : Utils::allSides)
      if (cellAt(c.coord + side)) c.near.push_back(side);
    const float x0 = float(c.coord.x) * s, x1 = float(c.coord.x + 1) * s;
    const float y0 = float(c.coord.y) * s, y1 = float(c.coord.y + 1) * s;
    c.face.sortID = c.sortID;
    c.face.bl = shared(x0, y0);
    c.face.br = shared(x1, y0);
    c.face.tl = shared(x0, y1);
    c.face.tr = shared(x1, y1);
  }

  // The two flags exclude each other. If no offset is positive but some are negative, neither is
  // set and corner contacts get no special handling.
  const bool anyInset = offsetLeft > 0 || offsetRight > 0 || offsetTop > 0 || offsetBottom > 0;
  const bool noInset = offsetLeft == 0 && offsetRight == 0 && offsetTop == 0 && offsetBottom == 0;

  // Cells that touch only at a corner stop sharing it when the outline is pulled in.
  if (anyInset) {
    for (Cell& c : cells) {
      // Looking at the two upper diagonals is enough, as the lower cell of a touching pair handles
      // both. For (0, 0) and (1, 1), the lower cell takes a copy of the common point and the upper
      // one keeps the original, so insets can pull them apart. Both then forget the contact and
      // receive outer corners.
      if (c.Has(Side::TopRight) && !c.Has(Side::Right) && !c.Has(Side::Top)) {
        points.push_back(points[size_t(c.face.tr)]);
        c.face.tr = int(points.size()) - 1;
        if (Cell* o = cellAt(c.coord + Side::TopRight)) o->Remove(Side::BottomLeft);
        c.Remove(Side::TopRight);
      }
      if (c.Has(Side::TopLeft) && !c.Has(Side::Left) && !c.Has(Side::Top)) {
        points.push_back(points[size_t(c.face.tl)]);
        c.face.tl = int(points.size()) - 1;
        if (Cell* o = cellAt(c.coord + Side::TopLeft)) o->Remove(Side::BottomRight);
        c.Remove(Side::TopLeft);
      }
    }
  }

  // Borders.
  std::vector<Border> borders;
  const size_t realCells = cells.size();
  for (size_t i = 0; i < realCells; ++i) {
    const Cell& c = cells[i];
    for (Side side : Utils::allSides) {
      if (c.Has(side)) continue;
      const bool plus = c.Has(Utils::RotateSide(side, 1));
      const bool minus = c.Has(Utils::RotateSide(side, -1));
      // A straight side without a neighbour is a border. A diagonal one needs a corner when both
      // sides next to it are open (outer) or both are occupied (inner); with just one occupied,
      // the edge runs straight on. With cells (0, 0), (1, 0) and (0, 1), the first gets an inner
      // corner at TopRight, an outer one at BottomLeft and none at TopLeft.
      if (Utils::IsStraight(side) || plus == minus) borders.push_back({int(i), side, !plus});
    }
  }

  // Bare corner contacts get inner corners on proxy cells.
  if (noInset) {
    for (size_t i = 0; i < realCells; ++i) {
      // Copied, because adding proxy cells can reallocate `cells` and would leave a reference
      // dangling.
      const Cell c = cells[i];
      // A proxy stands on an empty cell beside the contact and knows just the contact point. Its
      // piece lies across that point, so the two proxies together fill both empty quadrants. Their
      // borders are diagonal, so the strip loop skips them, and they add no fill square.
      auto proxy = [&](int2 coord, Side side, Side corner, int point) {
        Cell p{coord, {}, {}, c.sortID};
        p.face.sortID = c.sortID;
        if (corner == Side::TopLeft) p.face.tl = point;
        if (corner == Side::BottomRight) p.face.br = point;
        if (corner == Side::TopRight) p.face.tr = point;
        if (corner == Side::BottomLeft) p.face.bl = point;
        cells.push_back(p);
        borders.push_back({int(cells.size()) - 1, side, false});
      };
      if (c.Has(Side::TopRight) && !c.Has(Side::Right) && !c.Has(Side::Top)) {
        proxy(c.coord + Side::Right, Side::TopLeft, Side::TopLeft, c.face.tr);
        proxy(c.coord + Side::Top, Side::BottomRight, Side::BottomRight, c.face.tr);
      }
      if (c.Has(Side::TopLeft) && !c.Has(Side::Left) && !c.Has(Side::Top)) {
        proxy(c.coord + Side::Left, Side::TopRight, Side::TopRight, c.face.tl);
        proxy(c.coord + Side::Top, Side::BottomLeft, Side::BottomLeft, c.face.tl);
      }
    }
  }

  // Insets: every point on an outline edge moves once per side.
  for (Side side : Utils::straightSides) {
    std::vector<int> moved;
    for (const Border& b : borders) {
      if (b.side != side) continue;
      auto [e0, e1] = cells[size_t(b.cell)].face.GetBorder(side);
      // Neighbouring edges share their end points. In a column of two cells the middle right point
      // belongs to two borders, and without this check it would move twice as far as the ends.
      for (int e : {e0, e1})
        if (e >= 0 && std::find(moved.begin(), moved.end(), e) == moved.end()) moved.push_back(e);
    }
    // Different sides add up on one point: with s = 1, offsetRight 0.1 and offsetTop 0.2, the top
    // right point of a lone cell at (0, 0) goes from (1, 1) to (0.9, 0.8).
    for (int e : moved) {
      engine::Vector2& p = points[size_t(e)].position;
      if (side == Side::Right) p.x -= s * offsetRight;
      if (side == Side::Top) p.y -= s * offsetTop;
      if (side == Side::Left) p.x += s * offsetLeft;
      if (side == Side::Bottom) p.y += s * offsetBottom;
    }
  }

  // Points below this index belong to the fill; those appended later carry atlas coordinates.
  const size_t sharedCount = points.size();
  std::vector<Face> faces;
  for (size_t i = 0; i < realCells; ++i) faces.push_back(cells[i].face);

  // Makes four fresh points per piece, since pieces that meet at a position need different atlas
  // coordinates there.
  auto quad = [&](int sortID, float xMin, float yMin, float xMax, float yMax, const AtlasRect& r) {
    Face f;
    f.sortID = sortID;
    f.bl = int(points.size());
    points.push_back({{xMin, yMin}, {r.xMin(), r.yMin()}});
    f.br = int(points.size());
    points.push_back({{xMax, yMin}, {r.xMax(), r.yMin()}});
    f.tl = int(points.size());
    points.push_back({{xMin, yMax}, {r.xMin(), r.yMax()}});
    f.tr = int(points.size());
    points.push_back({{xMax, yMax}, {r.xMax(), r.yMax()}});
    return f;
  };

  // Corner pieces, diagonally outside their corner point.
  for (Side side : Utils::slantedSides) {
    // A corner joins two strips, so it is left out when either has no width.
    if (BorderSize(Utils::Horizontal(side)) == 0 || BorderSize(Utils::Vertical(side)) == 0) continue;
    for (const Border& b : borders) {
      if (b.side != side) continue;
      const Cell& c = cells[size_t(b.cell)];
      const int corner = c.face.GetPoint(side);
      if (corner < 0) continue;
      const float w = s * (Utils::X(side) > 0 ? sizeRight : sizeLeft);
      const float h = s * (Utils::Y(side) > 0 ? sizeTop : sizeBottom);
      const engine::Vector2 at = points[size_t(corner)].position;
      // Half a size outwards from the point, so the piece touches it with one corner: at (1, 1)
      // with w = 0.2 and h = 0.1, a TopRight piece covers (1, 1) to (1.2, 1.1).
      const float cx = at.x + float(Utils::X(side)) * w / 2, cy = at.y + float(Utils::Y(side)) * h / 2;
      faces.push_back(quad(c.sortID, cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2,
                           b.outer ? OuterCornerRect(side) : InnerCornerRect(side)));
    }
  }

  // Border strips along the (inset) outline, cut back where a diagonal neighbour lies beyond an end.
  for (Side d : Utils::straightSides) {
    const float size = BorderSize(d);
    if (size == 0) continue;
    for (const Border& b : borders) {
      if (b.side != d) continue;
      const Cell& c = cells[size_t(b.cell)];
      auto [i0, i1] = c.face.GetBorder(d);
      const engine::Vector2 e0 = points[size_t(i0)].position, e1 = points[size_t(i1)].position;
      const float mx = (e0.x + e1.x) / 2, my = (e0.y + e1.y) / 2;
      const float t = s * size;
      float xMin, xMax, yMin, yMax;
      if (d == Side::Right || d == Side::Left) {
        const float cx = mx + float(Utils::X(d)) * t / 2, hh = std::fabs(e0.y - e1.y) / 2;
        xMin = cx - t / 2, xMax = cx + t / 2, yMin = my - hh, yMax = my + hh;
      } else {
        const float cy = my + float(Utils::Y(d)) * t / 2, hw = std::fabs(e0.x - e1.x) / 2;
        xMin = mx - hw, xMax = mx + hw, yMin = cy - t / 2, yMax = cy + t / 2;
      }
      // Checks both ends of the strip. A diagonal neighbour there has its own strip at a right
      // angle, and the inner corner piece takes the overlap. Take s = 1, sizeLeft 0.1 and cells
      // (0, 0), (1, 0) and (1, 1): the top strip of (0, 0) ends at x = 0.9, and the corner piece
      // covers 0.9 to 1.
      for (int k : {-1, 1}) {
        if (!c.Has(Utils::RotateSide(d, k))) continue;
        switch (Utils::RotateSide(d, 2 * k)) {
          case Side::Right:
            xMax -= s * sizeLeft;
            break;
          case Side::Top:
            yMax -= s * sizeBottom;
            break;
          case Side::Left:
            xMin += s * sizeRight;
            break;
          case Side::Bottom:
            yMin += s * sizeTop;
            break;
          default:
            break;
        }
      }
      // The rectangle comes from the mirrored side, not from the side the strip lies on.
      faces.push_back(quad(c.sortID, xMin, yMin, xMax, yMax, BorderRect(Utils::MirrorSide(d))));
    }
  }

  // Assembly: higher rows first, so lower rows draw over them.
  std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.sortID < b.sortID; });
  for (size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    built.vertices.push_back({p.position.x, p.position.y, 0});
    // Dividing by the cell size gives cell units; inset points and border pieces land on
    // fractions.
    built.uv1.push_back({p.position.x / s, p.position.y / s});
    built.uv2.push_back(i < sharedCount ? engine::Vector2{-1, 0} : p.uv2);
  }
  // Two triangles sharing the bl-less diagonal from br to tl, both wound clockwise with y pointing
  // up; keep the order if faces are ever built differently.
  for (const Face& f : faces) built.triangles.insert(built.triangles.end(), {f.br, f.bl, f.tl, f.tl, f.tr, f.br});
  Publish();
}
