/*
 * Works out an inclusive cell rectangle's far edges and builds the containment, overlap and
 * listing of cells on them.
 */
#include "kit/values/area.h"

#include "kit/values/Wrap32.h"

// The -1 makes the edge the last cell inside: position 2 with size 3 covers 2, 3, 4. Size 0 puts
// the edge before the start, so no point is included.
int area::right() const { return WrapSub(WrapAdd(position.x, size.x), 1); }
int area::up() const { return WrapSub(WrapAdd(position.y, size.y), 1); }

bool area::IsItInclude(int2 point) const {
  return point.x >= left() && point.x <= right() && point.y >= down() && point.y <= up();
}

bool area::IsItInclude(const area& subarea) const {
  return subarea.left() >= left() && subarea.right() <= right() && subarea.down() >= down() && subarea.up() <= up();
}

// Edges are inclusive, so sharing a single cell already counts.
bool area::IsItIntersect(const area& other) const {
  return left() <= other.right() && other.left() <= right() && down() <= other.up() && other.down() <= up();
}

std::vector<int2> area::GetPoints() const {
  std::vector<int2> points;
  // 64-bit loop counters: an edge at the end of the integer range must not wrap the loop.
  for (long long x = left(); x <= right(); ++x)
    for (long long y = down(); y <= up(); ++y) points.push_back({int(x), int(y)});
  return points;
}

std::string area::ToString() const { return "position:" + position.ToString() + " size:" + size.ToString(); }
