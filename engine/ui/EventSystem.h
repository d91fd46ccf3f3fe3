#pragma once
// Hands the pointer to the UI: finds the top-most raycast target under it and turns a press and
// release on the same button into a click. The first live canvas runs it once per frame.
#include <optional>

#include "engine/Math.h"

namespace engine {

class Button;
class Graphic;

class EventSystem {
 public:
  // Whether the pointer (its last position) lies on a UI raycast target; board input ignores
  // touches then.
  static bool IsPointerOverUI();
  static bool IsPointerOverUI(Vector2 screen);
  // The top-most raycast target at a screen point, none when the point is over no UI.
  static Graphic* RaycastTop(Vector2 screen);
  // The button a press at a screen point would go to.
  static Button* ButtonAt(Vector2 screen);
  // The button the pointer went down on, while it is held.
  static Button* pressed();

  static void Process();
};

}  // namespace engine
