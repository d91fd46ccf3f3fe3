/*
 * Turns pointer presses and drags into a value within a range, and shows that value by moving the
 * anchors of the fill and the handle. Update hit-tests a new press through SliderAt, and DragTo
 * converts the pointer to a fraction of the track. The setters end in Set, which clamps, stores,
 * redraws and then notifies, so a listener already sees the new value and visuals.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"

namespace engine {

// The ends are ordered first because std::clamp needs low <= high; a range from 10 down to 0 still
// clamps to 0..10.
float Slider::Clamp(float v) const { return std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue)); }

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Works for a reversed range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float n) {
  if (std::isnan(n)) return;
  SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n));
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  v = Clamp(v);
  // Compared after clamping, so dragging further past an end already reached notifies nobody.
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

Graphic* Slider::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  UIRect* handle = handleRect.get();
  return handle ? handle->GetComponent<Graphic>() : nullptr;
}

UIRect* Slider::track() const {
  for (UIRect* part : {handleRect.get(), fillRect.get()}) {
    if (!part) continue;
    if (Transform* p = part->transform()->parent())
      if (auto* r = p->gameObject()->GetComponent<UIRect>()) return r;
  }
  return GetComponent<UIRect>();
}

Slider* Slider::SliderAt(Vector2 screen) {
  Graphic* g = EventSystem::RaycastTop(screen);
  // Climbs from the hit graphic to the root canvas. On one object a slider wins over a button, and
  // disabled ones are passed over.
  for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
    GameObject* go = t->gameObject();
    for (auto* s : go->GetComponents<Slider>())
      if (s->enabled()) return s;
    for (auto* b : go->GetComponents<Button>())
      if (b->enabled()) return nullptr;
    if (auto* c = go->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
  }
  return nullptr;
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  if (UIRect* fill = fillRect.get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {n, 1};
  }
  if (UIRect* handle = handleRect.get()) {
    handle->anchorMin = {n, 0};
    handle->anchorMax = {n, 1};
  }
}

void Slider::DragTo(Vector2 screen) {
  UIRect* area = track();
  if (!area) return;
  area->LayoutChain();
  const Vector3 scale = area->transform()->lossyScale();
  const Rect r = area->rect();
  if (scale.x == 0 || scale.y == 0 || r.width <= 0) return;
  // The rectangle is relative to the pivot: with width 200 and a centred pivot, r.x is -100, so
  // local x 50 gives 150 / 200 = 0.75.
  const Vector3 local = area->transform()->InverseTransformPoint({screen.x, screen.y, 0});
  SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::Awake() { Set(value_, false); }

void Slider::Update() {
  const Vector2 p = Input::mousePosition();
  if (!IsInteractable()) {
    dragging_ = false;
  } else if (Input::GetMouseButtonDown(0)) {
    dragging_ = SliderAt(p) == this;
    if (dragging_) DragTo(p);
  } else if (dragging_ && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
    DragTo(p);
  }
  // Cleared after the drag step, so the frame of the release still moves the value.
  if (!Input::GetMouseButton(0)) dragging_ = false;
  UpdateVisuals();
  if (Graphic* g = graphic()) g->SetTint(!interactable ? disabledColor : dragging_ ? pressedColor : normalColor);
}

void Slider::OnDisable() {
  dragging_ = false;
  if (Graphic* g = graphic()) g->SetTint(Color::white());
}

}  // namespace engine
