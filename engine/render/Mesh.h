#pragma once
// A procedural mesh: vertices in the local space of the object that draws it, one colour and one
// texture coordinate (origin bottom left) per vertex, and three vertex indices per triangle.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Color> colors;  // empty: every vertex white
  std::vector<Vector2> uv;    // empty: every vertex at (0, 0)
  std::vector<int> triangles;

  void Clear() {
    vertices.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
  }
};

}  // namespace engine
