#include "board/contents/IBigChip.h"

#include "board/slots/Slot.h"
#include "engine/Log.h"

std::vector<Slot*> IBigChip::GetSlots() {
  std::vector<Slot*> out;
  for (auto& s : slots) out.push_back(s.get());
  return out;
}

void IBigChip::SetRootSlot(Slot* value) { root = value; }
Slot* IBigChip::GetRootSlot() { return root.get(); }

void IBigChip::BigSetup(Slot* target, bool setupPos) {
  if (!target) {
    engine::Log::Warn("{}: big chip set up without a slot", gameObject()->name);
    return;
  }
  transform()->SetParent(target->transform(), true);
  slot = target;
  target->AttachContent(this);
  if (setupPos) {
    transform()->localPosition = engine::Vector3::zero();
    transform()->localScale = engine::Vector3::one();
  }
  BigObjectHelper::Setup(target, slots, this);
  hitterSlots = BigObjectHelper::HitterSlots(slots);
}

std::vector<int2> IBigChip::Shape() { return BigObjectHelper::DefaultShape(); }
