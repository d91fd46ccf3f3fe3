/*
 * Moves the shared Slot::interactive through three states: an empty list from the script's start,
 * the step's own slots (or no limit) when its turn comes, and no limit once the script ends.
 */
#include "scripts/actions/kit/ActionLimitInteraction.h"

#include "board/slots/Slot.h"
#include "scripts/actions/ScriptValues.h"

void ActionLimitInteraction::Serialize(pugi::xml_node element) const {
  script_values::WriteSlots(element, "slots", slots);
  script_values::WriteFlag(element, "disable", disable);
}

void ActionLimitInteraction::Deserialize(pugi::xml_node element) {
  script_values::ReadSlots(element, "slots", slots);
  script_values::ReadFlag(element, "disable", disable);
}

// An empty list is not the same as reset(): it is a limit that no slot meets, while reset() takes
// the limit away.
void ActionLimitInteraction::OnDialogueStart() { Slot::interactive = std::vector<int2>{}; }

engine::Routine ActionLimitInteraction::Logic() {
  if (disable) Slot::interactive.reset();
  else Slot::interactive = slots;
  co_return;
}

void ActionLimitInteraction::OnDialogueComplete() { Slot::interactive.reset(); }
