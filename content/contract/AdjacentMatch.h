#pragma once
// The trigger most obstacles share: a match of plain chips next to the obstacle hits it once.
// Only hit contexts of a tapped match count (bombs, boosters and reactions hit slots directly),
// only plain chips of the group set it off, and only those on the obstacle's four straight
// sides. The group a listener sees never holds a covered slot, so nothing strikes through a
// cover.
#include <functional>

class HitContext;
class ISlotContent;
class Slot;

namespace AdjacentMatch {

// The context is a match and the content is not being destroyed.
bool Heard(const HitContext* context, const ISlotContent* content);
// The first slot of the group whose current content is a plain chip at four-side distance at
// most 1 from `own` and that `accept` (when given) takes; none otherwise.
Slot* FirstTouching(const HitContext* context, const Slot* own, const std::function<bool(Slot*)>& accept = {});
// The first slot of the group whose current content is a plain chip and that is one of `own`'s
// straight neighbours (its neighbour links, which walls cut); none otherwise.
Slot* FirstStraightNeighbour(const HitContext* context, const Slot* own);
// The listener of the plain trigger: on the first touching plain chip, the content's own slot is
// hit once and its points shown. True when it struck.
bool Strike(const HitContext* context, ISlotContent* content);

}  // namespace AdjacentMatch
