#pragma once
// The clock: a chip that a match next to it breaks, giving the level's timer `extraTime` more
// seconds. The time is given as soon as the match touches it, before the hit itself, so it is
// given even when a cover over the clock takes the hit.
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"

class Clock : public BoardContent<IChip> {
 public:
  int extraTime = 10;
  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("extraTime", &Clock::extraTime)});
  }

  void OnHitSolution(HitContext* context) override;
  engine::Routine Destroying() override { return EndWithClip(); }
};
