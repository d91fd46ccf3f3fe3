#pragma once
// Puts a chip made from `template` into each listed slot that the board has, 0.2 s apart, in
// place of what the slot held (taking its colour, without a hit). No template: nothing.
#include <vector>

#include "board/contents/IChip.h"
#include "kit/values/int2.h"
#include "scripts/actions/ActionInfo.h"

class ActionAddBomb : public ActionInfo {
 public:
  engine::Ref<IChip> chipTemplate;
  std::vector<int2> slots;

  ActionAddBomb() : ActionInfo("ActionAddBomb") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  // The template's name (N/A without one) and the number of slots: "Bomb x3".
  std::string GetDetails() const override;
};
