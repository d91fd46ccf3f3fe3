#pragma once
// The level scene's field area stretched over the whole screen instead of the HUD's field frame,
// for tests of the camera's fit that reckon with the screen alone.
#include "engine/GameObject.h"
#include "engine/ui/UIRect.h"

namespace morvi_test {

inline void FieldOnWholeScreen() {
  engine::GameObject* area = engine::GameObject::Find("FieldArea");
  engine::GameObject* canvas = engine::GameObject::Find("Canvas");
  auto* rect = area ? area->GetComponent<engine::UIRect>() : nullptr;
  if (!rect || !canvas) return;
  area->transform()->SetParent(canvas->transform(), false);
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {0, 0};
}

}  // namespace morvi_test
