#pragma once
// Waits for the player's next move anywhere on the tappable board (or a slot pressed while an
// aimed booster waits for its target), with the pointer hand on the first listed slot; unless
// `skipMatching`, it then waits until the move has played out. The booster families are off while
// it waits and as they were before when it ends.
#include <vector>

#include "board/session/ISlotChooser.h"
#include "kit/values/int2.h"
#include "scripts/actions/ActionInfo.h"

class ActionWaitNextMove : public ActionInfo, private ISlotChooser {
 public:
  std::vector<int2> slots;
  bool skipMatching = false;
  bool clicked = false;

  ActionWaitNextMove() : ActionInfo("ActionWaitNextMove") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  std::vector<int2> PointedSlots() const override { return slots; }
  // A script that ends while the step waits gives the slot press back to its earlier chooser.
  void OnDialogueComplete() override;
  void OnClick(class Slot* slot);

 private:
  // The control's chooser while the step waits: the earlier chooser hears the press, then the step.
  void OnSlotChosen(class Slot* slot) override;
  void Unhook();
  bool hooked_ = false;
  bool waiting_ = false;
  bool saved_[3] = {true, true, true};  // the single, multiple and puzzle switches before the wait
  ISlotChooser* before_ = nullptr;
};
