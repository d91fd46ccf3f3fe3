/*
 * Turns a tapped match into a hit on an obstacle beside it: Heard filters the context, the two
 * searches look for a plain chip of the group near the slot, and Strike combines Heard with
 * FirstTouching. The searches do not check the hit reason themselves, so a listener calls Heard
 * first.
 */
#include "content/contract/AdjacentMatch.h"

#include "board/contents/ContentInterfaces.h"
#include "board/contents/HitContext.h"
#include "board/contents/ISlotContent.h"
#include "board/slots/Slot.h"

namespace AdjacentMatch {

bool Heard(const HitContext* context, const ISlotContent* content) {
  return context && context->reason == HitReason::Matching && content && !content->destroying();
}

Slot* FirstTouching(const HitContext* context, const Slot* own, const std::function<bool(Slot*)>& accept) {
  if (!context || !own) return nullptr;
  for (const engine::Ref<Slot>& ref : context->group) {
    Slot* s = ref.get();
    // An upper bound, so distance 0 passes as well as 1.
    if (!s || s->position.FourSideDistanceTo(own->position) > 1) continue;
    if (!dynamic_cast<ICommonChip*>(s->GetCurrentContent())) continue;
    if (accept && !accept(s)) continue;
    return s;
  }
  return nullptr;
}

Slot* FirstStraightNeighbour(const HitContext* context, const Slot* own) {
  if (!context || !own) return nullptr;
  for (const engine::Ref<Slot>& ref : context->group) {
    Slot* s = ref.get();
    if (!s || !dynamic_cast<ICommonChip*>(s->GetCurrentContent())) continue;
    // Compares link targets, not positions, so an adjacent slot without a link does not count.
    for (const auto& [side, near] : own->nearStraightSlot)
      if (near.get() == s) return s;
  }
  return nullptr;
}

bool Strike(const HitContext* context, ISlotContent* content) {
  if (!Heard(context, content)) return false;
  Slot* own = content->slot.get();
  if (!own || !FirstTouching(context, own)) return false;
  own->HitAndScore();
  return true;
}

}  // namespace AdjacentMatch
