#pragma once
// Layout groups place the active children (with a UIRect) of their object: a vertical group
// stacks them from the top, a horizontal one from the left, a grid fills rows of fixed cells. A
// child keeps its own size unless the group controls it: `childForceExpand` stretches it across
// the group, and `childControlHeight` in a vertical group sizes a child with a label to the
// label's preferred height. The group runs before its children are laid out, every frame.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  static auto Fields() {
    return std::tuple{Field("left", &Padding::left), Field("right", &Padding::right), Field("top", &Padding::top),
                      Field("bottom", &Padding::bottom)};
  }
};

class LayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0;
  bool childForceExpand = false;

  // Places the children; gives the extent they take along the group's axis.
  virtual float Arrange() = 0;
  // Arranges the groups on the chain from the root to `t` (before hit tests outside drawing).
  static void ArrangeChain(Transform* t);

  static auto Fields() {
    return std::tuple{Field("padding", &LayoutGroup::padding), Field("spacing", &LayoutGroup::spacing),
                      Field("childForceExpand", &LayoutGroup::childForceExpand)};
  }
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  bool childControlHeight = false;
  float Arrange() override;
  static auto Fields() {
    return std::tuple_cat(LayoutGroup::Fields(),
                          std::tuple{Field("childControlHeight", &VerticalLayoutGroup::childControlHeight)});
  }
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float Arrange() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  Vector2 cellSize{100, 100};
  int constraintCount = 0;  // columns; 0 fits as many as the width takes
  float Arrange() override;
  static auto Fields() {
    return std::tuple_cat(LayoutGroup::Fields(),
                          std::tuple{Field("cellSize", &GridLayoutGroup::cellSize),
                                     Field("constraintCount", &GridLayoutGroup::constraintCount)});
  }
};

}  // namespace engine
