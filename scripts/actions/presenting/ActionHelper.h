#pragma once
// Sends the level's slot walker along a path of slots (one walker serves the whole level: a later
// ActionHelper hides it and gives it its new path); an empty path only hides it. Does not wait.
#include <vector>

#include "kit/values/int2.h"
#include "scripts/actions/ActionInfo.h"
#include "scripts/presenters/DialogueHelper.h"

class ActionHelper : public ActionInfo {
 public:
  std::vector<int2> slots;
  DialogueHelper::LoopingMode looping = DialogueHelper::LoopingMode::Loop;
  bool autohide = true;

  ActionHelper() : ActionInfo("ActionHelper") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  std::vector<int2> PointedSlots() const override { return slots; }
};
