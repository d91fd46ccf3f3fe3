/*
 * Runs the large blast of two mixed bombs. Prepare must come first: it stores the centre, colour
 * and score that Destroying uses when it groups the slots by distance, hits them and shows the
 * score.
 */
#include "rule/bombs/BigExplosionMix.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "board/contents/HitContext.h"
#include "board/contents/IBigObject.h"
#include "board/slots/Slot.h"
#include "kit/values/Wrap32.h"
#include "rule/bombs/IBomb.h"
#include "rule/effects/ScoreEffect.h"

namespace {
int RewardOf(IChip* chip) {
  auto* d = dynamic_cast<IDestroyable*>(chip);
  return d ? d->destroyReward() : 0;
}
}  // namespace

void BigExplosionMix::Prepare(IChip* first, IChip* second, int2 centre) {
  position = centre;
  // Added to the value already in score, so a configured score acts as a bonus: 100 with rewards
  // of 20 and 30 gives 150. A chip that is null or not destroyable adds 0.
  score = WrapAdd(score, WrapAdd(RewardOf(first), RewardOf(second)));
  if (first)
    if (const IColored* paint = first->colored()) color = paint->color();
  firstChip = first;
  secondChip = second;
}

engine::Routine BigExplosionMix::Destroying() {
  IBomb::Shake(shake);
  std::map<int, std::vector<Slot*>> rings;
  std::vector<Slot*> hitList;
  for (const auto& [pos, ref] : Slot::allActive) {
    Slot* s = ref.get();
    if (!s) continue;
    const int d = position.EightSideDistanceTo(s->position);
    if (d > maxDistance) continue;
    rings[d].push_back(s);
    if (std::find(hitList.begin(), hitList.end(), s) == hitList.end()) hitList.push_back(s);
  }
  hitList = BigObjectHelper::ConvertListBigObject(hitList);
  auto context = std::make_shared<HitContext>(hitList, HitReason::BombExplosion);

  for (int d = 0; d <= maxDistance; ++d) {
    // The converted list decides: a slot of this ring that the conversion dropped is not hit.
    for (Slot* s : rings[d])
      if (std::find(hitList.begin(), hitList.end(), s) != hitList.end() && engine::IsPresent(s))
        s->HitAndScore(context);
    co_await engine::Seconds(waitDelay);
  }
  auto centre = Slot::allActive.find(position);
  if (centre != Slot::allActive.end() && centre->second.IsPresent())
    ScoreEffect::ShowScore(centre->second->transform()->position(), score, color, 2.f);
}
