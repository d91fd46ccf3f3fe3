#pragma once
// What the waiting steps share: the transparent block lowered while one waits, the pointer hand
// at a target, and the wait on the spotlight.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class UIFocus;

namespace wait_steps {

// Shows (up) or hides the spotlight's transparent block.
void TransparentBlock(bool up);
// The world point under a scene object: its own position for a board object, the board camera's
// point under it for a UI element.
engine::Vector3 WorldPointOf(engine::GameObject* target);
// Lasts while the spotlight waits for the player (ends at once when it has gone).
engine::Routine WhileFocusing();

}  // namespace wait_steps
