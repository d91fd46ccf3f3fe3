#pragma once
// Waits until the player taps one of the listed slots: they are lifted above the spotlight's
// block (only they take taps), the transparent block goes down while it waits, and the pointer
// hand shows on one of them, preferably one holding a `focusType` content. With no listed slot
// on the board the step ends at once with a log line: a spotlight with nothing to tap would lock
// the player.
#include <string>
#include <vector>

#include "kit/values/int2.h"
#include "scripts/actions/ActionInfo.h"

class ActionWaitClickSlots : public ActionInfo {
 public:
  std::vector<int2> slots;
  std::string focusType = "SimpleChip";

  ActionWaitClickSlots() : ActionInfo("ActionWaitClickSlots") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  std::vector<int2> PointedSlots() const override { return slots; }
  // A script that ends while the step waits puts its slots back and takes its hand away.
  void OnDialogueComplete() override;

 private:
  void EndSpotlight();
  bool focusing_ = false;
  engine::Ref<class HandTutorialObject> hand_;
};
