/*
 * Walks a level design and lets the template of each placed record judge it. Check finds the
 * template by name, wraps slot and record in a DesignPlace and hands that to CheckDesign, which
 * can use the helpers here to append faults and warnings to one shared list. Records whose name
 * yields no IDesignChecked template are skipped.
 */
#include "content/contract/ContentDesignCheck.h"

#include <set>

#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "kit/content/Content.h"

std::string DesignPlace::Where() const { return record.name + " at " + slot.position.ToString(); }

void DesignPlace::Fault(std::vector<DesignNote>& notes, const std::string& text) const {
  // The leading flag is DesignNote::warning: false here makes a fault, true in Warn a warning.
  notes.push_back({false, slot.position, Where() + ": " + text});
}

void DesignPlace::Warn(std::vector<DesignNote>& notes, const std::string& text) const {
  notes.push_back({true, slot.position, Where() + ": " + text});
}

void DesignPlace::LayerIn(int min, int max, std::vector<DesignNote>& notes) const {
  const int layer = const_cast<SlotContent&>(record).Item("layer").Int();
  // Both ends are allowed: with 1 to 3, layers 0 and 4 are faults while 1 and 3 pass.
  if (layer < min || layer > max)
    Fault(notes,
          "\"layer\" " + std::to_string(layer) + " is outside " + std::to_string(min) + " to " + std::to_string(max));
}

void DesignPlace::ColorKey(std::vector<DesignNote>& notes) const {
  const ItemColor color = const_cast<SlotContent&>(record).Item("color").ItemColor;
  if (color == ItemColor::Uncolored) Warn(notes, "\"color\" Uncolored: no match opens it, only bombs and boosters");
}

void DesignPlace::Direction(std::vector<DesignNote>& notes) const {
  const int direction = const_cast<SlotContent&>(record).Item("direction").Int();
  // Only an exact match returns early, so 1 or 3 falls through to the fault.
  for (int allowed : {-1, 0, 2, 4, 6})
    if (direction == allowed) return;
  Fault(notes, "\"direction\" " + std::to_string(direction) + " is none of -1, 0, 2, 4, 6");
}

void DesignPlace::Covers(std::vector<DesignNote>& notes) const {
  if (!slot.chip() && !slot.block()) Fault(notes, "covers a slot with no chip and no block");
}

namespace ContentDesignCheck {

std::vector<DesignNote> Check(const LevelDesign& design) {
  std::vector<DesignNote> notes;
  std::set<std::string> seen;
  auto place = [&](const SlotSettings& slot, const SlotContent& record) {
    // insert().second is true only when the name was not in the set yet, which fills
    // DesignPlace::first. The set is shared by slot records and big objects, so a name seen in a
    // slot is no longer first as a big object.
    return DesignPlace{slot, record, &design, design.colorCount, seen.insert(record.name).second};
  };
  for (const SlotSettings& slot : design.slots)
    for (const SlotContent& record : slot.content) {
      auto* checked = Content::GetTemplate<IDesignChecked>(record.name);
      if (!checked) continue;
      checked->CheckDesign(place(slot, record), notes);
    }
  // Big objects, at their root slot (a root without slot is the board's own fault).
  if (design.bigObjects)
    for (const BigObjectSettings& big : *design.bigObjects) {
      auto* checked = Content::GetTemplate<IDesignChecked>(big.content.name);
      if (!checked) continue;
      for (const SlotSettings& slot : design.slots)
        if (slot.position == big.position) checked->CheckDesign(place(slot, big.content), notes);
    }
  return notes;
}

}  // namespace ContentDesignCheck
