#pragma once
// Hides the shared slot highlight when it shows, then shows it over the listed slots (an empty
// list only hides). The highlight is shared by every script of the run: made under the board's
// folder when a script starts and none exists (or the one there was has gone), killed when a script
// ends with it shown.
#include <vector>

#include "board/view/SlotHighlight.h"
#include "kit/values/int2.h"
#include "scripts/actions/ActionInfo.h"

class ActionHighlightSlots : public ActionInfo {
 public:
  static inline engine::Ref<SlotHighlight> highlight;
  bool autohide = true;
  std::vector<int2> slots;

  ActionHighlightSlots() : ActionInfo("ActionHighlightSlots") {}
  void Serialize(pugi::xml_node element) const override;
  void Deserialize(pugi::xml_node element) override;
  engine::Routine Logic() override;
  std::vector<int2> PointedSlots() const override { return slots; }
  void OnDialogueStart() override;
  void OnDialogueComplete() override;

 private:
  static SlotHighlight* Ensure();
};
