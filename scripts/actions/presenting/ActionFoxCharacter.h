#pragma once
// Shows, hides or poses the tutorial fox on the script's canvas. The fox is made, hidden, when the
// script starts (one for every script of the run while it lives) and goes with the script's
// canvas.
#include "kit/tutorial/FoxTutorial.h"
#include "scripts/actions/ActionInfo.h"

class ActionFoxCharacter : public ActionInfo {
 public:
  enum class ActionType : int { Show = 0, Hide = 1, Point = 2, Idle = 3 };

  static inline engine::Ref<FoxTutorial> fox;
  ActionType type = ActionType::Show;

  ActionFoxCharacter() : ActionInfo("ActionFoxCharacter") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  void OnDialogueStart() override;
};
