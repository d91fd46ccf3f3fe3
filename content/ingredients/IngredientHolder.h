#pragma once
// The ingredient holder: a slot modifier that collects ingredients. From the moment it starts it
// watches its slot: when the slot's chip is an ingredient it waits 0.2 s, looks again that the
// chip is still an ingredient (a plain chip that took its place is left alone), hits it with a
// Reaction context, and pauses 0.2 s before it watches again. No hit affects the holder.
#include <tuple>

#include "board/contents/ISlotModifier.h"
#include "engine/Routine.h"

class SlotSettings;

class IngredientHolder : public ISlotModifier {
 public:
  float wait = 0.2f;

  static auto Fields() { return ISlotContent::Fields(); }

  void Start() override;
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}

  static bool IsTagVisible(const SlotSettings& slot);

 private:
  engine::Routine Collecting();
};
