#pragma once
// Spotlights the world sprites bearing a tag (on `newLayer` while lit) until the player touches
// the board, with the pointer hand on the first of them ("PictureFrame": a fixed point of the
// board); their sprites go back to `oldLayer`.
#include <string>

#include "scripts/actions/ActionInfo.h"

class ActionFocusSceneObjectWithTag : public ActionInfo {
 public:
  std::string tag, oldLayer, newLayer;

  ActionFocusSceneObjectWithTag() : ActionInfo("ActionFocusSceneObjectWithTag") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  void OnDialogueComplete() override;

 private:
  bool focusing_ = false;
  engine::Ref<class HandTutorialObject> hand_;
};
