#pragma once
// Where an object stands in the world. Objects on a screen-overlay canvas have screen pixels for
// positions; for them it is the world point under them, seen through the main camera, so that a
// board effect can fly to or from a HUD display.
#include "engine/GameObject.h"

engine::Vector3 WorldPointOf(const engine::Transform* t);
// Whether the object lies under a canvas (its position is in screen pixels).
bool OnScreenOverlay(const engine::Transform* t);
