/*
 * Spreads a chip over several cells and records the cells next to them.
 */
#include "board/contents/IBigChip.h"

#include "board/slots/Slot.h"

std::vector<Slot*> IBigChip::GetSlots() {
  std::vector<Slot*> out;
  for (auto& s : slots) out.push_back(s.get());
  return out;
}

void IBigChip::SetRootSlot(Slot* value) { root = value; }
Slot* IBigChip::GetRootSlot() { return root.get(); }

void IBigChip::BigSetup(Slot* target, bool setupPos) {
  BigObjectHelper::SetupChip(this, target, setupPos, slots);
  // Without a target SetupChip leaves the slot list alone, so the old neighbours still hold.
  if (target) hitterSlots = BigObjectHelper::HitterSlots(slots);
}

std::vector<int2> IBigChip::Shape() { return BigObjectHelper::DefaultShape(); }
