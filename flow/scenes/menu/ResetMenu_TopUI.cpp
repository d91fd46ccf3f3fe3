/*
 * Shrinks the bar once, at start; a zero screen height skips the division.
 */
#include "flow/scenes/menu/ResetMenu_TopUI.h"

#include "engine/render/Screen.h"

void ResetMenu_TopUI::Start() {
  if (engine::Screen::height > 0 && float(engine::Screen::width) / float(engine::Screen::height) <= 0.5f)
    transform()->localScale = {0.9f, 0.9f, 0.9f};
}
