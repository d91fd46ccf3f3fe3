#pragma once
// Draws the walls between cells as one mesh: a vertical piece for each wall on the left edge of a
// slot, a horizontal piece for each wall on its bottom edge, and square caps where a wall line
// ends. Sizes and offsets are in cell units.
#include <memory>
#include <string>
#include <vector>

#include "board/view/SlotRenderer.h"
#include "engine/GameObject.h"
#include "engine/render/Mesh.h"

class BorderRenderer : public engine::Component {
 public:
  using AtlasRect = SlotRenderer::AtlasRect;

  std::shared_ptr<engine::Mesh> mesh;
  std::string material;
  SortingLayerAndOrder sorting;
  std::vector<int2> verticalBorders;
  std::vector<int2> horizontalBorders;
  engine::Vector2 vBorderOffset{0, 0};
  engine::Vector2 vBorderScale{0.2f, 1};
  engine::Vector2 hBorderOffset{0, 0};
  engine::Vector2 hBorderScale{1, 0.2f};
  bool corners = true;
  engine::Vector2 cornerOffset{0, 0};
  engine::Vector2 cornerScale{0.2f, 0.2f};
  AtlasRect vB, hB, cR;

  static auto Fields() {
    using B = BorderRenderer;
    return std::tuple{engine::Field("material", &B::material),
                      engine::Field("sorting", &B::sorting),
                      engine::Field("vBorderOffset", &B::vBorderOffset),
                      engine::Field("vBorderScale", &B::vBorderScale),
                      engine::Field("hBorderOffset", &B::hBorderOffset),
                      engine::Field("hBorderScale", &B::hBorderScale),
                      engine::Field("corners", &B::corners),
                      engine::Field("cornerOffset", &B::cornerOffset),
                      engine::Field("cornerScale", &B::cornerScale),
                      engine::Field("vB", &B::vB),
                      engine::Field("hB", &B::hB),
                      engine::Field("cR", &B::cR)};
  }

  void Rebuild(const std::vector<int2>& vertical, const std::vector<int2>& horizontal);
  void Rebuild();
  void Clear();

 private:
  void EnsureMesh();
  void Publish();
};
