#pragma once
// Making and placing the pointer hand of a waiting step.
#include "engine/Math.h"
#include "scripts/presenters/HandTutorialObject.h"

namespace pointer_hand {

// A new hand at the world position (its depth in front of the board's lifted slots); none when
// the registry has no hand template.
HandTutorialObject* Make(engine::Vector3 at);
void Kill(engine::Ref<HandTutorialObject>& hand);

}  // namespace pointer_hand
