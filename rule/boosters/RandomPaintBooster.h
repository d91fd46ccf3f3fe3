#pragma once
// The random paint booster: the player aims at a plain coloured chip and confirms; after the
// animation a run of plain chips, a share `percentOfChips` of the others, takes the chip's colour.
#include <tuple>
#include <vector>

#include "board/slots/Slot.h"
#include "rule/boosters/BreakSquareBooster.h"
#include "rule/boosters/IBooster.h"
#include "rule/effects/StrikeEffect.h"

class RandomPaintBoosterAnim : public BreakSquareBoosterAnim {
 public:
  enum State : int { bay_len = 0 };
  void OnComplete(engine::TrackEntry& entry) override;
  // The brush flies up over the board.
  void Pose(engine::Transform& picture, float t) const override;
};

class RandomPaintBooster : public IMultipleUseBooster {
 public:
  engine::Ref<RocketEffect> rocektEffect;
  float percentOfChips = 0.1f;
  bool clicked = false;
  engine::Ref<Slot> clickedSlot;

  static auto Fields() {
    return std::tuple_cat(IBooster::Fields(),
                          std::tuple{engine::Field("rocektEffect", &RandomPaintBooster::rocektEffect),
                                     engine::Field("percentOfChips", &RandomPaintBooster::percentOfChips)});
  }
  engine::Routine Logic() override;
  void OnClick(Slot* s);
  void HighLightSlot(const std::vector<engine::Ref<Slot>>& slots);
  // A plain chip (exactly) of a physical colour is the current content of the slot.
  static bool IsPlainColored(Slot* s);

 private:
  std::vector<engine::Ref<Slot>> candidates;
};
