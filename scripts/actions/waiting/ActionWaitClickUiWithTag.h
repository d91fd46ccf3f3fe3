#pragma once
// Waits for the player on the UI elements bearing a tag: they are lifted above a dim panel with
// the pointer hand on the first of them. With `clickToHidePanel` a click on the panel ends the
// wait; otherwise the element's own handler does (the booster's confirm button).
#include <string>

#include "scripts/actions/ActionInfo.h"

class ActionWaitClickUiWithTag : public ActionInfo {
 public:
  std::string tag;
  bool clickToHidePanel = false;

  ActionWaitClickUiWithTag() : ActionInfo("ActionWaitClickUiWithTag") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  void OnDialogueComplete() override;

 private:
  bool focusing_ = false;
  engine::Ref<class HandTutorialObject> hand_;
};
