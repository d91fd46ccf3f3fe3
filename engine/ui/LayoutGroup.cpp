/*
 * Places child rectangles in child order, with a running offset in the rows and columns and by
 * cell index in the grid. An Arrange reads its group's own size, writes the anchors, position and
 * size of the children, and returns the extent used, padding included. A group inside another may
 * be resized by the outer one, so outer groups have to run first; ArrangeChain keeps that order.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Children left out here take neither room nor spacing, and keep the placement they had.
std::vector<UIRect*> LaidOutChildren(const Transform* t) {
  std::vector<UIRect*> out;
  for (Transform* c : t->children())
    if (c->gameObject()->activeSelf() && !c->gameObject()->IsDestroyed())
      if (auto* r = c->gameObject()->GetComponent<UIRect>()) out.push_back(r);
  return out;
}

Vector2 OwnSize(const Transform* t) {
  Vector2 size, pivot;
  UIRect::LayoutRectOf(t, size, pivot);
  return size;
}

// A child placed from the top-left corner of the group.
void PlaceTopLeft(UIRect* r, float x, float y, Vector2 size) {
  r->anchorMin = r->anchorMax = {0, 1};
  // y counts downwards here but upwards in anchoredPosition, which places the pivot and not the
  // corner: a 100 by 40 child with pivot (0.5, 0.5) at x 10, y 20 gets (60, -40).
  r->anchoredPosition = {x + r->pivot.x * size.x, -y - (1 - r->pivot.y) * size.y};
  r->sizeDelta = size;
}

}  // namespace

void LayoutGroup::ArrangeChain(Transform* t) {
  std::vector<Transform*> chain;
  for (; t; t = t->parent()) chain.push_back(t);
  // The chain was gathered from `t` upwards, so walking it in reverse starts at the root.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (auto* g = (*it)->gameObject()->GetComponent<LayoutGroup>(); g && g->enabled()) g->Arrange();
}

float VerticalLayoutGroup::Arrange() {
  const Vector2 own = OwnSize(transform());
  float y = padding.top;
  bool first = true;
  for (UIRect* r : LaidOutChildren(transform())) {
    if (!first) y += spacing;
    first = false;
    Vector2 size = r->size();
    if (childForceExpand) size.x = own.x - padding.left - padding.right;
    if (childControlHeight)
      if (auto* l = r->gameObject()->GetComponent<Label>()) size.y = l->preferredHeight();
    PlaceTopLeft(r, padding.left, y, size);
    y += size.y;
  }
  return y + padding.bottom;
}

float HorizontalLayoutGroup::Arrange() {
  const Vector2 own = OwnSize(transform());
  float x = padding.left;
  bool first = true;
  for (UIRect* r : LaidOutChildren(transform())) {
    if (!first) x += spacing;
    first = false;
    Vector2 size = r->size();
    if (childForceExpand) size.y = own.y - padding.top - padding.bottom;
    PlaceTopLeft(r, x, padding.top, size);
    x += size.x;
  }
  return x + padding.right;
}

float GridLayoutGroup::Arrange() {
  const Vector2 own = OwnSize(transform());
  int columns = constraintCount;
  if (columns <= 0) {
    // n columns have n - 1 gaps, so one spacing is added before dividing: width 320 without
    // padding, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The minimum of 1 keeps the
    // divisions by `columns` valid in a narrow group.
    const float room = own.x - padding.left - padding.right + spacing;
    columns = std::max(1, int(std::floor(room / (cellSize.x + spacing))));
  }
  int i = 0;
  for (UIRect* r : LaidOutChildren(transform())) {
    const int col = i % columns, row = i / columns;
    PlaceTopLeft(r, padding.left + float(col) * (cellSize.x + spacing),
                 padding.top + float(row) * (cellSize.y + spacing), cellSize);
    ++i;
  }
  // Rounds up, so a part-filled row counts: 7 cells in 3 columns give 9 / 3 = 3 rows. Without
  // children it is 0 and only the padding is left.
  const int rows = (i + columns - 1) / columns;
  return padding.top + padding.bottom + float(rows) * cellSize.y + float(std::max(0, rows - 1)) * spacing;
}

}  // namespace engine
