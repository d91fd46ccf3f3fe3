/*
 * Spreads a modifier over several cells: the base Setup takes the target first, then the helper
 * attaches the modifier to the cells of its shape.
 */
#include "board/contents/IBigModifier.h"

#include "board/slots/Slot.h"

std::vector<Slot*> IBigModifier::GetSlots() {
  std::vector<Slot*> out;
  for (auto& s : slots) out.push_back(s.get());
  return out;
}

void IBigModifier::SetRootSlot(Slot* value) { root = value; }
Slot* IBigModifier::GetRootSlot() { return root.get(); }

void IBigModifier::BigSetup(Slot* target, bool /*setupPos*/) {
  Setup(target);
  BigObjectHelper::Setup(target, slots, this);
}

std::vector<int2> IBigModifier::Shape() { return BigObjectHelper::DefaultShape(); }
