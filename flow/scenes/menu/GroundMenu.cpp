/*
 * Maps the enum to the animator's state names and plays them.
 */
#include "flow/scenes/menu/GroundMenu.h"

void GroundMenu::PlayAnim(EAnim e) {
  if (!animation.IsPresent()) return;
  animation->Play(e == EAnim::Show ? "Show" : e == EAnim::Idle ? "Idle" : "Hide");
}
