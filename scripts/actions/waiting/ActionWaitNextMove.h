#pragma once
// Waits for the player's next move anywhere on the tappable board (or a slot pressed while an
// aimed booster waits for its target), with the pointer hand on the first listed slot; unless
// `skipMatching`, it then waits until the move has played out. The booster families are off while
// it waits and on when it ends.
#include <functional>
#include <vector>

#include "kit/values/int2.h"
#include "scripts/actions/ActionInfo.h"

class ActionWaitNextMove : public ActionInfo {
 public:
  std::vector<int2> slots;
  bool skipMatching = false;
  bool clicked = false;

  ActionWaitNextMove() : ActionInfo("ActionWaitNextMove") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  std::vector<int2> PointedSlots() const override { return slots; }
  // A script that ends while the step waits gives the slot press back to its earlier listener.
  void OnDialogueComplete() override { Unhook(); }
  void OnClick(class Slot* slot);

 private:
  void Unhook();
  bool hooked_ = false;
  std::function<void(class Slot*)> before_;
};
