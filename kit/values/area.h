#pragma once
// Integer rectangle of grid cells: the lower-left cell and the size in cells. All edges are
// inclusive cell indices.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "kit/values/int2.h"

struct area {
  int2 position;
  int2 size{1, 1};

  area() = default;
  explicit area(int2 position_) : position(position_) {}
  area(int2 position_, int2 size_) : position(position_), size(size_) {}

  int left() const { return position.x; }
  int down() const { return position.y; }
  int right() const;  // position.x + size.x - 1
  int up() const;     // position.y + size.y - 1
  int width() const { return size.x; }
  int height() const { return size.y; }

  bool operator==(const area&) const = default;

  bool IsItInclude(int2 point) const;
  // The whole sub-area lies inside.
  bool IsItInclude(const area& subarea) const;
  bool IsItIntersect(const area& other) const;
  // Every cell: x from left to right outside, y from down to up inside.
  std::vector<int2> GetPoints() const;
  area GetClone() const { return *this; }

  // "position:(x, y) size:(w, h)".
  std::string ToString() const;
};

template <>
struct std::hash<area> {
  std::size_t operator()(const area& a) const noexcept {
    return std::hash<int2>{}(a.position) + std::hash<int2>{}(a.size);
  }
};
