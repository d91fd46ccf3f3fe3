#pragma once
// The in-level extra-moves booster, chosen from the bar: adds `movesCount` moves at once, with no
// tap, in the same run as the pre-level one (ExtraMovesBooster::SendMoves). Accept and Cancel do
// not reach it.
#include <tuple>

#include "engine/Fields.h"
#include "rule/boosters/IBooster.h"
#include "rule/effects/StrikeEffect.h"

class ExtraMovesBoosterMulti : public IMultipleUseBooster {
 public:
  int movesCount = 5;
  engine::Ref<NodeEffect> effect;

  static auto Fields() {
    return std::tuple_cat(IBooster::Fields(),
                          std::tuple{engine::Field("movesCount", &ExtraMovesBoosterMulti::movesCount),
                                     engine::Field("effect", &ExtraMovesBoosterMulti::effect)});
  }
  engine::Routine Logic() override;
};
