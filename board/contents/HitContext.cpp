/*
 * Collects the slots of one hit, then announces the finished group from the constructor.
 */
#include "board/contents/HitContext.h"

#include "board/contents/ISlotModifier.h"
#include "board/slots/Slot.h"
#include "kit/content/Project.h"

namespace {
bool CarriesProtectingModifier(const Slot* slot) {
  return slot->CheckModifier([](ISlotModifier* m) { return dynamic_cast<IProtectModifier*>(m) != nullptr; });
}
}  // namespace

HitContext::HitContext(HitReason reason_) : reason(reason_) {}

HitContext::HitContext(Slot* slot, HitReason reason_) : reason(reason_) {
  // A null or protected slot leaves the group empty, yet the hit is still announced.
  Fill({slot});
  Project::onHitSolution.Invoke(this);
}

HitContext::HitContext(const std::vector<Slot*>& slots, HitReason reason_) : reason(reason_) {
  Fill(slots);
  // Listeners get a raw pointer while the constructor still runs, so no shared_ptr owns the
  // context yet.
  Project::onHitSolution.Invoke(this);
}

HitContext::HitContext(const std::vector<engine::Ref<Slot>>& slots, HitReason reason_) : reason(reason_) {
  std::vector<Slot*> raw;
  raw.reserve(slots.size());
  for (auto& s : slots) raw.push_back(s.get());
  Fill(raw);
  Project::onHitSolution.Invoke(this);
}

void HitContext::Fill(const std::vector<Slot*>& slots) {
  // Reserves for the case where no slot is dropped.
  group.reserve(slots.size());
  for (Slot* s : slots)
    if (s && !CarriesProtectingModifier(s)) group.emplace_back(s);
}
