/*
 * Enabling gives the graphic a gradient built from the current fields, so later field changes wait
 * for the next enable.
 */
#include "kit/ui/UIGradient.h"

#include "engine/ui/Graphic.h"

void UIGradient::OnEnable() {
  if (auto* graphic = GetComponent<engine::Graphic>())
    graphic->SetGradient(engine::Graphic::Gradient{gradientType == 1, StartColor, EndColor, Offset});
}

void UIGradient::OnDisable() {
  if (auto* graphic = GetComponent<engine::Graphic>()) graphic->SetGradient(std::nullopt);
}
