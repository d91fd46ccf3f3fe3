#include "engine/ui/Graphic.h"

#include "engine/ui/UIRect.h"

namespace engine {

UIRect* Graphic::rectTransform() const { return GetComponent<UIRect>(); }

bool Graphic::Raycast(Vector2 screen) const {
  const UIRect* r = rectTransform();
  return r && r->ContainsScreenPoint(screen);
}

}  // namespace engine
