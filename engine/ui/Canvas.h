#pragma once
// The screen overlay the UI is drawn on, after the world. A canvas is laid out in reference
// units: it is `referenceResolution` large, scaled to the screen by its width, its height or a
// blend of both (`matchWidthOrHeight` 0 = width, 1 = height), or, with `fitReference`, by the
// smaller of the two, so that the whole reference rectangle stays on the screen in every window
// shape (the canvas is then taller or wider than the reference, never smaller). Its transform is kept at the
// screen centre with that scale, so world positions under a canvas are screen pixels.
//
// Graphics draw in hierarchy order (a later sibling over an earlier one); canvases draw by
// `sortingOrder`, then in the order they were made. A nested canvas with `overrideSorting` is
// drawn apart from the canvas above it, at its own `sortingOrder` among the root canvases (laid
// out where it stands); one without `receivesClicks` draws but catches no pointer.
#include <optional>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"

namespace engine {

class Graphic;
class RenderBackend;

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;

  Vector2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  bool fitReference = false;
  int sortingOrder = 0;
  bool overrideSorting = false;
  bool receivesClicks = true;

  float scaleFactor() const;
  Vector2 size() const;  // in reference units
  // A root canvas is active and has no canvas above it; nested canvases are drawn as part of it.
  bool isRootCanvas() const;

  // The first live canvas hands the frame's pointer to the event system.
  void Update() override;

  // Keeps the transform on the screen centre at the canvas scale.
  void PlaceOnScreen();

  // One graphic of the frame, in drawing order, with the clip of the masks around it.
  struct Item {
    Graphic* graphic;
    std::optional<Rect> clip;
    bool raycast = true;
  };
  // Lays out every root canvas and lists its graphics in drawing order.
  static std::vector<Item> CollectAll();
  static void DrawAll(RenderBackend& backend);

  static auto Fields() {
    return std::tuple{Field("referenceResolution", &Canvas::referenceResolution),
                      Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight),
                      Field("fitReference", &Canvas::fitReference), Field("sortingOrder", &Canvas::sortingOrder)};
  }

 private:
  // The scale is asked for by every rect laid out under the canvas: the last one found is kept
  // with the screen size and settings it was found from, and found again when one of them differs.
  struct Scale {
    int screenWidth = 0, screenHeight = 0;
    Vector2 reference{};
    float match = 0;
    bool fit = false;
    float factor = 0;
  };
  mutable std::optional<Scale> scale_;
};

}  // namespace engine
