/*
 * Computes a UI element's size and local position from its anchors, its pivot and the rectangle of
 * its parent. Sizes are worked out on demand by climbing the parents, while positions are stored
 * in the transforms, so LayoutChain must go from the root down before screen coordinates mean
 * anything. The position last written is remembered to tell an outside move from a change of
 * layout.
 */
#include "engine/ui/UIRect.h"

#include <algorithm>
#include <vector>

#include "engine/ui/AspectAnchors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

void UIRect::LayoutRectOf(const Transform* t, Vector2& size, Vector2& pivot) {
  size = {0, 0};
  pivot = {0.5f, 0.5f};
  if (!t) return;
  GameObject* go = t->gameObject();
  if (auto* r = go->GetComponent<UIRect>()) {
    size = r->size();
    pivot = r->pivot;
  } else if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) {
    size = c->size();
  }
}

Vector2 UIRect::size() const {
  Vector2 ps, pp;
  LayoutRectOf(transform()->parent(), ps, pp);
  // With a parent 400 wide, anchors at 0.25 and 0.75 and a size delta of 20, the width is 400 *
  // 0.5 + 20 = 220.
  return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect UIRect::rect() const {
  Vector2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

void UIRect::Awake() { ApplyLayout(); }

void UIRect::ApplyLayout() {
  Transform* t = transform();
  if (auto* aspect = GetComponent<AspectAnchors>(); aspect && aspect->enabled()) {
    aspect->Apply(*this);
    t->localPosition = Vector3(0, 0, t->localPosition->z);
    // With x and y zeroed and this forgotten, the move test below is false, so the anchored
    // position is kept instead of being derived from the old transform.
    written_.reset();
  }
  Vector2 ps, pp;
  LayoutRectOf(t->parent(), ps, pp);
  // Where the pivot sits with no anchored position, in the parent's local units.
  auto axis = [](float size, float ppivot, float amin, float amax, float piv) {
    // For a parent 400 wide with a centred pivot, both anchors at 0 give -200, the left edge;
    // anchors 0 and 1 with a centred pivot give 0.
    return -ppivot * size + size * (amin + (amax - amin) * piv);
  };
  Vector2 ref{axis(ps.x, pp.x, anchorMin.x, anchorMax.x, pivot.x), axis(ps.y, pp.y, anchorMin.y, anchorMax.y, pivot.y)};
  // Someone moved the transform since the last layout (or placed it before the first one):
  // the anchored position follows.
  Vector3 local = t->localPosition;
  // Compared with the written position, not with the new target, so a resized parent does not
  // count as a move.
  bool moved = written_ ? (local.x != written_->x || local.y != written_->y) : (local.x != 0 || local.y != 0);
  if (moved) anchoredPosition = {local.x - ref.x, local.y - ref.y};
  local.x = ref.x + anchoredPosition.x;
  local.y = ref.y + anchoredPosition.y;
  t->localPosition = local;
  written_ = local;
}

void UIRect::LayoutChain() {
  std::vector<Transform*> chain;
  for (Transform* t = transform(); t; t = t->parent()) chain.push_back(t);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    GameObject* go = (*it)->gameObject();
    if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) c->PlaceOnScreen();
    if (auto* r = go->GetComponent<UIRect>()) r->ApplyLayout();
    // Arranged once its own rectangle is placed and before the next object down the chain is laid
    // out.
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
  }
}

std::array<Vector2, 4> UIRect::GetScreenCorners() {
  LayoutChain();
  Rect r = rect();
  const Transform* t = transform();
  auto at = [&](float x, float y) {
    Vector3 p = t->TransformPoint({x, y, 0});
    return Vector2{p.x, p.y};
  };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

Rect UIRect::GetScreenRect() {
  auto c = GetScreenCorners();
  float x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  // A rotated element has no fixed lowest or leftmost corner, so the bounds are taken over the
  // four corners.
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool UIRect::ContainsScreenPoint(Vector2 screen) const {
  Vector3 scale = transform()->lossyScale();
  if (scale.x == 0 || scale.y == 0) return false;  // squashed flat: covers nothing
  Vector3 local = transform()->InverseTransformPoint({screen.x, screen.y, 0});
  return rect().Contains({local.x, local.y});
}

}  // namespace engine
