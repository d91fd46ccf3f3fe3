#pragma once
// Limits the board's taps to the listed slots (`disable`: every slot again). From the start of a
// script that holds one no slot can be tapped until it runs; when the script ends every slot can.
#include <vector>

#include "kit/values/int2.h"
#include "scripts/actions/ActionInfo.h"

class ActionLimitInteraction : public ActionInfo {
 public:
  std::vector<int2> slots;
  bool disable = false;

  ActionLimitInteraction() : ActionInfo("ActionLimitInteraction") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  std::vector<int2> PointedSlots() const override { return slots; }
  void OnDialogueStart() override;
  void OnDialogueComplete() override;
};
