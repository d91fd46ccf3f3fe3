/*
 * Tracks where the board's area lies on the screen and tells the game camera when that place
 * changes. Enabling the area makes it the main one, records its screen rectangle and has the
 * camera placed; after that each late update compares the recorded layout inputs first and lays
 * the area out only if they differ. The camera hears of it only when the resulting rectangle
 * differs too.
 */
#include "board/view/FieldArea.h"

#include "board/view/GameCamera.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/AspectAnchors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

using engine::Component;
using engine::Transform;

// Reuses the remembered area while it lives, otherwise searches the world and remembers the first
// match. A failed search is not remembered, so the next call searches again.
FieldArea* FieldArea::main() {
  if (FieldArea* area = _main.get(); area && !area->IsDestroyed()) return area;
  for (engine::GameObject* go : engine::World::Get().objects()) {
    if (!go || go->isTemplate() || go->IsDestroyed()) continue;
    if (auto* area = go->GetComponent<FieldArea>()) {
      _main = area;
      return area;
    }
  }
  return nullptr;
}

void FieldArea::Awake() {
  rect = GetComponent<engine::UIRect>();
  // The image only marks the area while the screen is laid out.
  if (auto* image = GetComponent<engine::Image>()) image->SetEnabled(false);
}

void FieldArea::OnEnable() {
  _main = this;
  UpdateParameters();
  // Dropped first, so that without a rectangle no capture from an earlier enabling stays valid.
  framedFrom_.Forget();
  if (engine::UIRect* r = rect.get()) {
    framed_ = r->GetScreenRect();
    framedFrom_.Capture(*r);
  }
  if (GameCamera* cam = GameCamera::main.get()) cam->OnScreenResize();
}

void FieldArea::LateUpdate() {
  engine::UIRect* r = rect.get();
  if (!r || main() != this) return;
  // Laying the area out every frame would cost more than the rest of the frame's view.
  if (framedFrom_.Unchanged(*r)) return;
  const engine::Rect now = r->GetScreenRect();
  // Captured after the layout, which may itself write values that are compared, and before the
  // test below, so that inputs which changed without moving the area are not laid out again next
  // frame.
  framedFrom_.Capture(*r);
  if (now.x == framed_.x && now.y == framed_.y && now.width == framed_.width && now.height == framed_.height) return;
  framed_ = now;
  // The shared position and sizes are refreshed before the camera is told.
  UpdateParameters();
  if (GameCamera* cam = GameCamera::main.get()) cam->OnFieldAreaChanged();
}

void FieldArea::UpdateParameters() {
  engine::UIRect* r = rect.get();
  // Without a rectangle the shared values stay as they were.
  if (!r) return;
  position = r->anchoredPosition;
  size = r->size();
  engine::Vector2 pivot;
  engine::UIRect::LayoutRectOf(transform()->parent(), screen_size, pivot);
}

// ---- what the area's layout reads ----

FieldArea::LayoutInputs::Kind FieldArea::LayoutInputs::KindOf(const Component* c) {
  if (Component::Cast<engine::UIRect>(c)) return Kind::Rect;
  if (Component::Cast<engine::Canvas>(c)) return Kind::Canvas;
  return Kind::Other;
}

// A rectangle fills all ten places, a canvas the first three with zeros after them, and other
// kinds give only zeros. The casts rely on `kind` having come from KindOf for this same component.
std::array<float, 10> FieldArea::LayoutInputs::SettingsOf(Kind kind, const Component* c) {
  if (kind == Kind::Rect) {
    const auto* r = static_cast<const engine::UIRect*>(c);
    return {r->anchorMin.x, r->anchorMin.y,        r->anchorMax.x,        r->anchorMax.y, r->pivot.x,
            r->pivot.y,     r->anchoredPosition.x, r->anchoredPosition.y, r->sizeDelta.x, r->sizeDelta.y};
  }
  if (kind == Kind::Canvas) {
    const auto* canvas = static_cast<const engine::Canvas*>(c);
    return {canvas->referenceResolution.x, canvas->referenceResolution.y, canvas->matchWidthOrHeight};
  }
  return {};
}

bool FieldArea::LayoutInputs::Same(const Part& part, const Component* c) {
  // The same life record is the same component, so the kind found at capture still holds.
  if (c->life() != part.life || c->enabled() != part.enabled || c->IsDestroyed() != part.destroyed) return false;
  // Other components have no recorded settings, so the checks above are all that is compared for
  // them.
  return part.kind == Kind::Other || SettingsOf(part.kind, c) == part.settings;
}

// Walks from the rectangle's object up to the root, adding one link per object and its components'
// parts in order. Unchanged walks the same way and depends on that order.
void FieldArea::LayoutInputs::Capture(const engine::UIRect& rect) {
  valid_ = true;
  alwaysLayOut_ = false;
  screenWidth_ = engine::Screen::width;
  screenHeight_ = engine::Screen::height;
  links_.clear();
  parts_.clear();
  for (const Transform* t = rect.transform(); t; t = t->parent()) {
    const engine::GameObject* go = t->gameObject();
    links_.push_back({go->life(), go->activeInHierarchy(), t->localPosition, t->localScale, t->localRotation,
                      go->components().size()});
    for (const auto& c : go->components()) {
      const Kind kind = KindOf(c.get());
      parts_.push_back({c->life(), c->enabled(), c->IsDestroyed(), kind, SettingsOf(kind, c.get())});
      // A disabled group or anchors does not force a layout; enabling it later changes its
      // recorded flag, which leads to a new capture.
      if (!c->enabled() || c->IsDestroyed()) continue;
      if (Component::Cast<engine::LayoutGroup>(c.get()) || Component::Cast<engine::AspectAnchors>(c.get()))
        alwaysLayOut_ = true;
    }
  }
}

bool FieldArea::LayoutInputs::Unchanged(const engine::UIRect& rect) const {
  if (!valid_ || alwaysLayOut_) return false;
  if (engine::Screen::width != screenWidth_ || engine::Screen::height != screenHeight_) return false;
  // `part` runs on across objects: if the first has 3 components, the second one's entries start
  // at 3. The component count is compared before each inner loop, which keeps the index inside
  // `parts_`.
  size_t link = 0, part = 0;
  for (const Transform* t = rect.transform(); t; t = t->parent(), ++link) {
    // The chain of parents has grown longer than the captured one.
    if (link == links_.size()) return false;
    const Link& l = links_[link];
    const engine::GameObject* go = t->gameObject();
    if (go->life() != l.life || go->activeInHierarchy() != l.active || !(t->localPosition == l.position) ||
        !(t->localScale == l.scale) || t->localRotation != l.rotation || go->components().size() != l.parts)
      return false;
    for (const auto& c : go->components())
      if (!Same(parts_[part++], c.get())) return false;
  }
  // False when the chain has become shorter, as captured links are then left over.
  return link == links_.size();
}
