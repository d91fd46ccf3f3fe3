/*
 * Reads a chip template and a slot list from the script, then places the chips one by one as the
 * routine runs.
 */
#include "scripts/actions/kit/ActionAddBomb.h"

#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "kit/content/Content.h"
#include "scripts/actions/ScriptValues.h"

void ActionAddBomb::Serialize(pugi::xml_node element) const {
  if (const IChip* chip = chipTemplate.get()) element.append_attribute("template") = chip->gameObject()->name.c_str();
  script_values::WriteSlots(element, "slots", slots);
}

void ActionAddBomb::Deserialize(pugi::xml_node element) {
  if (pugi::xml_attribute t = element.attribute("template")) chipTemplate = Content::GetTemplate<IChip>(t.value());
  script_values::ReadSlots(element, "slots", slots);
}

engine::Routine ActionAddBomb::Logic() {
  if (!chipTemplate.IsPresent()) co_return;
  // The routine walks its own copy, so changing `slots` during a wait cannot invalidate the loop.
  const std::vector<int2> at = slots;
  for (const int2& position : at) {
    // A slot the board lacks is skipped without the pause.
    const auto it = Slot::all.find(position);
    if (it == Slot::all.end() || !it->second.IsPresent()) continue;
    // Fetched anew each round, since the chip or the field may have gone during the wait; the
    // routine then ends.
    IChip* chip = chipTemplate.get();
    if (!chip || !FieldAssistant::HasMain()) co_return;
    FieldAssistant::main()->Add(chip, position, ItemColor::Unknown, false);
    co_await engine::Seconds(0.2);
  }
}

std::string ActionAddBomb::GetDetails() const {
  const IChip* chip = chipTemplate.get();
  return (chip ? chip->gameObject()->name : std::string("N/A")) + " x" + std::to_string(slots.size());
}
