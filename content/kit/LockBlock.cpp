/*
 * Runs the lock from set-up to opening. Colour and layers come from a design record, or from the
 * held chip and a minimum of one layer when there is no record. Hits are passed down to
 * LayeredContent, and both set-ups and OnChangeLayer bring the counter up to date through
 * ShowCount. Deserialize fills the record and not the lock itself, so a saved colour shows only
 * once set-up has read that record.
 */
#include "content/kit/LockBlock.h"

#include "board/contents/IChip.h"
#include "board/design/LevelDesign.h"
#include "board/slots/Slot.h"

int LockBlock::Hit(HitContextPtr context) {
  if (damage <= 0) return LayeredContent::Hit(std::move(context));
  int points = 0;
  // With `damage` at 3 the base hit runs three times and the points are summed. The count ends at
  // 0, so the next call takes the single-hit path again.
  while (damage > 0) {
    --damage;
    points += LayeredContent::Hit(context);
  }
  return points;
}

void LockBlock::ShowCount(int count) {
  if (engine::GameObject* shown = counter.get()) shown->SetActive(count > 0);
  const int last = int(digits.size());
  // With 5 digits, a count of 3 shows entry 2 and a count of 12 shows entry 4. A count of 0 gives
  // -1, which hides them all.
  for (int i = 0; i < last; ++i)
    if (engine::GameObject* digit = digits[size_t(i)].get()) digit->SetActive(i == std::min(count, last) - 1);
}

void LockBlock::OnChangeLayer(int layer) {
  PlaySound("LayerDown");
  PlayAnimation("LayerDown");
  ShowCount(layer);
}

void LockBlock::OnSetupByContentInfo(Slot* slot, SlotContent* info) {
  LayeredContent::OnSetupByContentInfo(slot, info);
  ItemColor paint = info ? info->Item("color").ItemColor : ItemColor::Unknown;
  // Without a colour of its own the lock takes the colour of the chip it holds.
  if (!ItemColorUtils::IsColored(paint) && slot && slot->chip())
    if (const IColored* held = slot->chip()->colored()) paint = held->color();
  ISlotContent::Repaint(this, paint);
  ShowCount(_layer);
}

void LockBlock::OnSetup(Slot* slot) {
  if (slot && slot->chip())
    if (const IColored* held = slot->chip()->colored()) ISlotContent::Repaint(this, held->color());
  if (_layer < 1) _layer = 1;
  ShowCount(_layer);
}

engine::Routine LockBlock::Destroying() {
  ShowCount(0);
  // The block place is free again; the chip stays in the slot.
  if (Slot* own = slot.get()) own->DetachContent(this);
  co_await EndWithClip(1);
}

void LockBlock::Serialize(pugi::xml_node xContent) {
  xContent.append_attribute("color") = int(_color);
  xContent.append_attribute("layer") = _layer;
}

void LockBlock::Deserialize(pugi::xml_node xContent, SlotContent* record) {
  if (!record) return;
  record->Item("color").ItemColor = ItemColor(xContent.attribute("color").as_int());
  record->Item("layer").SetInt(xContent.attribute("layer").as_int());
}

void LockBlock::CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) {
  place.LayerIn(1, kLayerCount - 1, notes);
  place.ColorKey(notes);
  if (!place.slot.chip()) place.Warn(notes, "holds no chip: it opens onto an empty slot");
}
