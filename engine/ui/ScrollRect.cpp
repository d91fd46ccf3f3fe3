/*
 * Scrolls a content rectangle by keeping only a fraction and deriving the offset from it. Update
 * turns a drag into a change of that fraction and calls Apply even without one, so a new content
 * or viewport height takes effect.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/ui/LayoutGroup.h"

namespace engine {

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  position_ = std::clamp(position, 0.f, 1.f);
  Apply();
}

float ScrollRect::ContentHeight() const {
  UIRect* c = content.get();
  if (!c) return 0;
  // Arrange also places the children, so asking for the height has that side effect.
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
  const float dy = drag_.Step(*r);
  // With 200 to scroll, dragging up by 50 takes 0.25 off the position. Content that fits leaves
  // nothing to divide by and is skipped.
  if (const float most = ScrollableHeight(); dy != 0 && most > 0)
    position_ = std::clamp(position_ - dy / most, 0.f, 1.f);
  Apply();
}

}  // namespace engine
