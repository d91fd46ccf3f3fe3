#pragma once
// Waits for a hit on the board while the board contents bearing a tag are spotlit, with the
// pointer hand on the first of them.
#include <string>

#include "scripts/actions/ActionInfo.h"

class ActionWaitClickCandyWithTag : public ActionInfo {
 public:
  std::string tag;

  ActionWaitClickCandyWithTag() : ActionInfo("ActionWaitClickCandyWithTag") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  void OnDialogueComplete() override;

 private:
  bool focusing_ = false;
  engine::Ref<class HandTutorialObject> hand_;
};
