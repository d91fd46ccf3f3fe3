/*
 * Tests whether a match has a chip of a given colour beside a slot, and draws random colours from
 * the session's colorMask.
 */
#include "content/colorkeyed/ColorWoodBox.h"

#include "board/slots/Slot.h"
#include "kit/values/PlayRandom.h"

namespace colorkey {

bool Touches(const HitContext* context, const Slot* own, ItemColor color) {
  return AdjacentMatch::FirstTouching(context, own, [color](Slot* s) {
           const auto* paint = dynamic_cast<const IColored*>(s->GetCurrentContent());
           return paint && ItemColorUtils::IsMatchWith(paint->color(), color);
         }) != nullptr;
}

ItemColor RandomColorInPlay() {
  std::vector<ItemColor> colors;
  if (SessionInfo* session = SessionInfo::current.get())
    for (const auto& [design, played] : session->colorMask) colors.push_back(played);
  // No session and an empty mask both end here, so the draw below has at least one entry.
  if (colors.empty()) return ItemColor::Red;
  return colors[size_t(PlayRandom::Range(0, int(colors.size())))];
}

}  // namespace colorkey
