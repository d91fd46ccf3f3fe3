/*
 * Tints the button's graphic on each update from the press that EventSystem records; the click
 * itself is invoked there.
 */
#include "engine/ui/Button.h"

#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* Button::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

bool Button::isPressed() const {
  // A held pointer that slides off loses the pressed look and regains it on return, as the press
  // stays recorded until release.
  return EventSystem::pressed() == this && Input::GetMouseButton(0) &&
         EventSystem::ButtonAt(Input::mousePosition()) == this;
}

void Button::Update() {
  Graphic* g = graphic();
  if (!g) return;
  if (!interactable) g->SetTint(disabledColor);
  else if (isPressed()) g->SetTint(pressedColor);
  else g->SetTint(normalColor);
}

void Button::OnDisable() {
  // Update sets the tint only while it runs, so the last one is cleared here.
  if (Graphic* g = graphic()) g->SetTint(Color::white());
}

}  // namespace engine
