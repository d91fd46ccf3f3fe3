/*
 * Turns a match beside the chip into a hit, and the layer change that follows into a new colour.
 * changedColor carries the choice from the listener to OnChangeLayer.
 */
#include "content/colorkeyed/ColorTransChip.h"

#include "board/slots/Slot.h"
#include "content/colorkeyed/ColorWoodBox.h"

void ColorTransChip::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) {
  _color = ItemColor::Unknown;
  _layer = kLayers;
}

void ColorTransChip::OnHitSolution(HitContext* context) {
  if (!AdjacentMatch::Heard(context, this)) return;
  Slot* own = slot.get();
  if (!own) return;
  for (const engine::Ref<Slot>& ref : context->group) {
    Slot* s = ref.get();
    if (!s || s->position.FourSideDistanceTo(own->position) > 1) continue;
    ISlotContent* chip = s->GetCurrentContent();
    if (!dynamic_cast<ICommonChip*>(chip)) continue;
    const IColored* paint = chip->colored();
    if (_color == ItemColor::Unknown) {
      // Stored before the hit, because OnChangeLayer reads it once the layer has dropped to 1.
      changedColor = paint ? paint->color() : ItemColor::Unknown;
      own->HitAndScore();
      return;
    }
    if (paint && ItemColorUtils::IsMatchWith(paint->color(), _color)) {
      own->HitAndScore();
      return;
    }
  }
}

void ColorTransChip::OnChangeLayer(int layer) {
  // Of the two layers, 1 left means the first hit; at 0 there is no colour to take.
  if (layer != 1) return;
  // A direct first hit leaves nothing to take: a colour in play at random.
  const ItemColor next = changedColor == _color ? colorkey::RandomColorInPlay() : changedColor;
  ISlotContent::Repaint(this, next);
}
