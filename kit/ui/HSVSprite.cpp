/*
 * Copies its three fields into the renderer's material in Awake; later changes to them are not
 * passed on.
 */
#include "kit/ui/HSVSprite.h"

#include "engine/render/Renderer.h"

void HSVSprite::Awake() {
  auto* renderer = GetComponent<engine::Renderer>();
  if (!renderer) return;
  renderer->SetMaterialFloat("_Hue", hue);
  renderer->SetMaterialFloat("_Saturation", saturation);
  renderer->SetMaterialFloat("_Value", value);
}
