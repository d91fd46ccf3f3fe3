#pragma once
// Registers its UI element with the level's spotlight under an item id (a booster button, under
// its booster's id), once the spotlight exists.
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "kit/values/ItemID.h"

class UIFocusRegister : public engine::Component {
 public:
  ItemID id = ItemID::None;

  // Waits, a frame at a time, for the spotlight, then registers the element under `_id`.
  engine::Routine Register(ItemID _id);
  // A press the element took: ends a spotlight on it.
  void OnClick();
};
