/*
 * Copies the button's pressed state to the overlay object on each update.
 */
#include "flow/scenes/menu/ButtonSetting.h"

void ButtonSetting::Start() { btn = GetComponent<engine::Button>(); }

void ButtonSetting::Update() {
  if (btnClick.IsPresent() && btn.IsPresent()) btnClick->SetActive(btn->isPressed());
}
