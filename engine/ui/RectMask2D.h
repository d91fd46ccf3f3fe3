#pragma once
// Clips the UI elements under its object to its rectangle, in drawing and for the pointer.
#include "engine/GameObject.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
