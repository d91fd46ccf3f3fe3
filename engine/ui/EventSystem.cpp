/*
 * Finds what lies under the pointer by walking the canvases' drawing list backwards, and pairs a
 * press with a release to make a click. Process alone changes the recorded press, which Button
 * reads for its tint. Each raycast collects the list again, laying out the canvases on the way.
 */
#include "engine/ui/EventSystem.h"

#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
Ref<Button>& Pressed() {
  static Ref<Button> pressed;
  return pressed;
}
}  // namespace

Graphic* EventSystem::RaycastTop(Vector2 screen) {
  auto items = Canvas::CollectAll();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->raycast) continue;
    if (it->clip && !it->clip->Contains(screen)) continue;
    if (it->graphic->Raycast(screen)) return it->graphic;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI(Vector2 screen) { return RaycastTop(screen) != nullptr; }
bool EventSystem::IsPointerOverUI() { return IsPointerOverUI(Input::mousePosition()); }

Button* EventSystem::ButtonAt(Vector2 screen) {
  Graphic* g = RaycastTop(screen);
  for (Transform* t = g ? g->transform() : nullptr; t; t = t->parent()) {
    // Only disabled buttons are passed over. One that is merely not interactable is still
    // returned, so the click does not reach a button above it.
    for (auto* b : t->gameObject()->GetComponents<Button>())
      if (b->enabled()) return b;
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
  }
  return nullptr;
}

Button* EventSystem::pressed() { return Pressed().get(); }

void EventSystem::Process() {
  Vector2 p = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) Pressed() = ButtonAt(p);
  if (Input::GetMouseButtonUp(0)) {
    Button* was = Pressed().get();
    // Cleared before the listeners run, so a listener that asks for the pressed button finds none.
    Pressed().reset();
    if (was && ButtonAt(p) == was && was->IsInteractable()) was->onClick.Invoke();
  }
}

}  // namespace engine
