#include "content/contract/ContentDesignCheck.h"

#include "board/contents/ISlotContent.h"
#include "board/design/LevelDesign.h"
#include "kit/content/Content.h"

std::string DesignPlace::Where() const { return record.name + " at " + slot.position.ToString(); }

void DesignPlace::Fault(std::vector<DesignNote>& notes, const std::string& text) const {
  notes.push_back({false, slot.position, Where() + ": " + text});
}

void DesignPlace::Warn(std::vector<DesignNote>& notes, const std::string& text) const {
  notes.push_back({true, slot.position, Where() + ": " + text});
}

void DesignPlace::LayerIn(int min, int max, std::vector<DesignNote>& notes) const {
  const int layer = const_cast<SlotContent&>(record).Item("layer").Int();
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
  for (const SlotSettings& slot : design.slots)
    for (const SlotContent& record : slot.content) {
      auto* checked = Content::GetTemplate<IDesignChecked>(record.name);
      if (!checked) continue;
      checked->CheckDesign(DesignPlace{slot, record, &design}, notes);
    }
  return notes;
}

}  // namespace ContentDesignCheck
