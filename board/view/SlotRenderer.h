#pragma once
// Draws a set of board cells as one mesh: a filled square per cell, the outline (optionally pulled
// inwards per side), border strips along it and corner pieces at its outer and inner corners, all
// textured from one atlas by rectangles. The board background is one; highlights and big contents
// draw their outlines with one too.
//
// The built mesh keeps two texture coordinate sets: uv1, the position in cell units, and uv2, the
// atlas coordinate of border and corner pieces, (-1, 0) on the cell fill. The drawn mesh takes
// uv2 where it is set and the centre of `fillRect` on the fill.
#include <memory>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/render/Mesh.h"
#include "kit/content/ILiveContent.h"
#include "kit/values/Side.h"
#include "kit/values/SortingLayerAndOrder.h"
#include "kit/values/int2.h"

namespace engine {
class MeshRenderer;
}

class SlotRenderer : public ILiveContent {
 public:
  // A rectangle of the atlas in texture coordinates.
  struct AtlasRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float xMax() const { return x + width; }
    float yMin() const { return y; }
    float yMax() const { return y + height; }
    bool operator==(const AtlasRect&) const = default;
    static auto Fields() {
      return std::tuple{engine::Field("x", &AtlasRect::x), engine::Field("y", &AtlasRect::y),
                        engine::Field("width", &AtlasRect::width), engine::Field("height", &AtlasRect::height)};
    }
  };

  // The mesh as built, with both texture coordinate sets; triangles six ids per face.
  struct BuiltMesh {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv1;
    std::vector<engine::Vector2> uv2;
    std::vector<int> triangles;
  };

  std::shared_ptr<engine::Mesh> mesh;
  BuiltMesh built;
  std::string material;
  bool rewriteMaterial = false;
  SortingLayerAndOrder sorting;
  std::vector<int2> slots;
  float offsetLeft = 0, offsetRight = 0, offsetTop = 0, offsetBottom = 0;
  float sizeLeft = 0, sizeRight = 0, sizeTop = 0, sizeBottom = 0;
  AtlasRect oTL, oTR, oBL, oBR;
  AtlasRect iTL, iTR, iBL, iBR;
  AtlasRect BL, BR, BB, BT;
  // The atlas area the cell fill samples.
  AtlasRect fillRect;

  static auto Fields() {
    using S = SlotRenderer;
    return std::tuple{engine::Field("material", &S::material),
                      engine::Field("rewriteMaterial", &S::rewriteMaterial),
                      engine::Field("sorting", &S::sorting),
                      engine::Field("offsetLeft", &S::offsetLeft),
                      engine::Field("offsetRight", &S::offsetRight),
                      engine::Field("offsetTop", &S::offsetTop),
                      engine::Field("offsetBottom", &S::offsetBottom),
                      engine::Field("sizeLeft", &S::sizeLeft),
                      engine::Field("sizeRight", &S::sizeRight),
                      engine::Field("sizeTop", &S::sizeTop),
                      engine::Field("sizeBottom", &S::sizeBottom),
                      engine::Field("oTL", &S::oTL),
                      engine::Field("oTR", &S::oTR),
                      engine::Field("oBL", &S::oBL),
                      engine::Field("oBR", &S::oBR),
                      engine::Field("iTL", &S::iTL),
                      engine::Field("iTR", &S::iTR),
                      engine::Field("iBL", &S::iBL),
                      engine::Field("iBR", &S::iBR),
                      engine::Field("BL", &S::BL),
                      engine::Field("BR", &S::BR),
                      engine::Field("BB", &S::BB),
                      engine::Field("BT", &S::BT),
                      engine::Field("fillRect", &S::fillRect)};
  }

  void Rebuild(const std::vector<int2>& newSlots);
  void Rebuild();
  void Clear();
  // Builds from the slots of the loaded level's design, in design order.
  void LoadLevel();

  // The rectangle lookups by side. The corner lookups fail with "The side is straight" for a side
  // that is not a diagonal, BorderRect with "The side is not straight" for one that is not
  // straight (std::invalid_argument).
  float BorderSize(Side side) const;
  const AtlasRect& BorderRect(Side side) const;
  const AtlasRect& OuterCornerRect(Side side) const;
  const AtlasRect& InnerCornerRect(Side side) const;

 private:
  void EnsureMesh();
  void Publish();
  engine::MeshRenderer* drawer();
};
