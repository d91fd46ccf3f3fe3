#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  position_ = std::clamp(position, 0.f, 1.f);
  Apply();
}

float ScrollRect::ContentHeight() const {
  UIRect* c = content.get();
  if (!c) return 0;
  if (auto* group = c->GetComponent<LayoutGroup>()) return group->Arrange();
  return c->rect().height;
}

float ScrollRect::ViewportHeight() const {
  auto* r = GetComponent<UIRect>();
  return r ? r->rect().height : 0;
}

float ScrollRect::ScrollableHeight() const { return std::max(0.f, ContentHeight() - ViewportHeight()); }

void ScrollRect::Apply() {
  if (UIRect* c = content.get()) c->anchoredPosition.y = (1 - position_) * ScrollableHeight();
}

void ScrollRect::Update() {
  auto* r = GetComponent<UIRect>();
  if (!r) return;
  const Vector2 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0) && r->ContainsScreenPoint(pointer)) {
    dragging_ = true;
    lastPointer_ = pointer.y;
  } else if (dragging_ && !Input::GetMouseButton(0)) {
    dragging_ = false;
  } else if (dragging_) {
    const float k = std::fabs(transform()->lossyScale().y);
    const float most = ScrollableHeight();
    const float dy = k > 0 ? (pointer.y - lastPointer_) / k : 0;
    lastPointer_ = pointer.y;
    if (dy != 0 && most > 0) position_ = std::clamp(position_ - dy / most, 0.f, 1.f);
  }
  Apply();
}

}  // namespace engine
