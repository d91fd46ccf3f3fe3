#include "content/kit/UndeadBlocker.h"

#include "content/obstacles/BaiCat.h"

// The outline covers the design's undead blockers from the first set-up on; they never go, so it
// is never drawn again.
void UndeadBlocker::OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) {
  EmitSharedOutline(renderer, slotRenderer.get(), gameObject()->name);
}
