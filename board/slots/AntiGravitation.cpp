/*
 * Replaces the fall directions of each live slot: clears them, adds the sides flagged in the
 * slot's record, then resolves where each one leads.
 */
#include "board/slots/AntiGravitation.h"

#include <string>

#include "board/slots/Slot.h"
#include "kit/Utils.h"
#include "kit/values/EnumText.h"

void AntiGravitation::Setup(LevelExtensionInfo& setupInfo) {
  for (auto& [pos, ref] : Slot::all) {
    Slot* s = ref.get();
    if (!s) continue;
    s->ClearFalling();
    SlotExtension* record = setupInfo.Item(s->position, false);
    if (!record) continue;
    for (Side side : Utils::straightSides) {
      const LevelParameter* flag = FindParameter(record->parameters, ToString(side));
      // The target stays null until CulculateFallingSlot fills it.
      if (flag && flag->Bool()) s->SetFalling(side, nullptr);
    }
    s->CulculateFallingSlot();
  }
}
