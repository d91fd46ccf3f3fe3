/*
 * Paints a chain of coloured slots in one colour. Logic gets the chain from PickSlots, keeps it as
 * Refs across its first wait, draws one colour from the session's mask and hands both to
 * RepaintRun.
 */
#include "rule/boosters/PaintBooster.h"

#include <algorithm>
#include <memory>

#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Random.h"
#include "kit/Utils.h"
#include "rule/MatchClickRule.h"

bool PaintBooster::IsCompatibleWith(const LevelRule* rule) {
  return dynamic_cast<const MatchClickRule*>(rule) != nullptr;
}

std::vector<Slot*> PaintBooster::PickSlots(int count) {
  std::vector<Slot*> pool;
  for (auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && ItemColorUtils::IsPhysicalColor(s->color())) pool.push_back(s);
  std::vector<Slot*> picked;
  // A count of zero or less still asks for one slot. The walk stops early when the pool runs dry:
  // 12 wanted from 7 coloured slots gives 7.
  while (!pool.empty() && int(picked.size()) < std::max(count, 1)) {
    std::vector<Slot*> near;
    if (!picked.empty())
      for (auto& [side, ref] : picked.back()->nearSlot)
        if (Slot* n = ref.get(); n && std::find(pool.begin(), pool.end(), n) != pool.end() &&
                                 std::find(near.begin(), near.end(), n) == near.end())
          near.push_back(n);
    // With no unpicked neighbour left, the walk jumps to a random slot of the pool, so the result
    // can form several patches.
    Slot* next = near.empty() ? Utils::GetRandom(pool) : Utils::GetRandom(near);
    picked.push_back(next);
    pool.erase(std::find(pool.begin(), pool.end(), next));
  }
  return picked;
}

engine::Routine PaintBooster::Logic() {
  std::vector<Slot*> chosen = PickSlots(chipsCount);
  const std::vector<engine::Ref<Slot>> picked(chosen.begin(), chosen.end());
  std::vector<ItemColor> colors;
  if (SessionInfo::current)
    for (auto& [design, color] : SessionInfo::current->colorMask) colors.push_back(color);
  // Red is the fallback without a session or with an empty mask.
  const ItemColor color = colors.empty() ? ItemColor::Red : Utils::GetRandom(colors);
  co_await engine::Seconds(0.1);
  engine::Routine repaint = RepaintRun(picked, color, rocektEffect);
  co_await std::move(repaint);
}
