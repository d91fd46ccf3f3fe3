#pragma once
// The layout rectangle of a UI element, placed in the rectangle of its parent (another UIRect or
// the canvas): the anchors are fractions of the parent's rectangle; with both anchors equal the
// element is `sizeDelta` large, otherwise it stretches between them and `sizeDelta` adds to that.
// `anchoredPosition` moves the pivot from the anchors' reference point.
//
// The rectangle drives the transform's local position. Moving the transform by hand (a tween, a
// change of parent that keeps the world placement) moves `anchoredPosition` with it.
#include <array>
#include <optional>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class UIRect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100, 100};

  // Size in the local units of the element (canvas reference units when nothing is scaled).
  Vector2 size() const;
  // The rectangle relative to the pivot, in local units.
  Rect rect() const;

  // Lays out the chain from the canvas down to this element, then gives its corners in screen
  // pixels: bottom left, top left, top right, bottom right.
  std::array<Vector2, 4> GetScreenCorners();
  // The screen rectangle holding the corners.
  Rect GetScreenRect();
  // Whether a screen point lies inside the rectangle (rotation and scale included). Uses the
  // current placement: lay out first when it may be stale.
  bool ContainsScreenPoint(Vector2 screen) const;

  // Places the transform from the parent's rectangle (the parent is assumed laid out).
  void ApplyLayout();
  void Awake() override;
  // Lays out every rectangle from the canvas down to this one.
  void LayoutChain();

  // The rectangle children lay out in: a UIRect's, a root canvas's, or an empty one at the origin.
  static void LayoutRectOf(const Transform* t, Vector2& size, Vector2& pivot);

  static auto Fields() {
    return std::tuple{Field("anchorMin", &UIRect::anchorMin), Field("anchorMax", &UIRect::anchorMax),
                      Field("pivot", &UIRect::pivot), Field("anchoredPosition", &UIRect::anchoredPosition),
                      Field("sizeDelta", &UIRect::sizeDelta)};
  }

 private:
  std::optional<Vector3> written_;  // the local position the last layout gave the transform
};

}  // namespace engine
