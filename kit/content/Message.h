#pragma once
// A message panel's marker component; it has no behaviour.
#include "engine/GameObject.h"

class Message : public engine::Component {};
