/*
 * Spreads a block over the cells of its shape; BigSetup fills the slot list first, because the
 * neighbouring hitter cells are worked out from it.
 */
#include "board/contents/IBigBlock.h"

#include "board/slots/Slot.h"

std::vector<Slot*> IBigBlock::GetSlots() {
  std::vector<Slot*> out;
  for (auto& s : slots) out.push_back(s.get());
  return out;
}

void IBigBlock::SetRootSlot(Slot* value) { root = value; }
Slot* IBigBlock::GetRootSlot() { return root.get(); }

void IBigBlock::BigSetup(Slot* target, bool /*setupPos*/) {
  Setup(target);
  BigObjectHelper::Setup(target, slots, this);
  hitterSlots = BigObjectHelper::HitterSlots(slots);
}

std::vector<int2> IBigBlock::Shape() { return BigObjectHelper::DefaultShape(); }
