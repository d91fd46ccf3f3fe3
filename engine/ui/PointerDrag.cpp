/*
 * Follows one vertical drag across frames with a flag and the last pointer height. Only the press
 * is tested against the area, so a drag goes on when the pointer leaves it.
 */
#include "engine/ui/PointerDrag.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/ui/UIRect.h"

namespace engine {

float PointerDrag::Step(const UIRect& area) {
  const Vector2 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0) && area.ContainsScreenPoint(pointer)) {
    dragging_ = true;
    lastPointer_ = pointer.y;
    return 0;
  }
  if (!dragging_) return 0;
  if (!Input::GetMouseButton(0)) {
    dragging_ = false;
    return 0;
  }
  const float k = std::fabs(area.transform()->lossyScale().y);
  // At scale 2 a pointer move of 10 gives 5.
  const float dy = k > 0 ? (pointer.y - lastPointer_) / k : 0;
  lastPointer_ = pointer.y;
  return dy;
}

}  // namespace engine
