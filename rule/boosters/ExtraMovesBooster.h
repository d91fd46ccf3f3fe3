#pragma once
// The pre-level extra-moves booster (single use). Its run is shared with the in-level one
// (ExtraMovesBoosterMulti): after 0.1 s one move is sent every 0.2 s, flying as `effect` from the
// object tagged "BottomDeep" to the one tagged "MovesCounter" and added on arrival (at once
// without the effect or the tagged objects); the item is spent 0.2 s after the last send, and the
// run ends when every move landed.
#include <tuple>

#include "engine/Fields.h"
#include "rule/boosters/IBooster.h"
#include "rule/effects/StrikeEffect.h"

class ExtraMovesBooster : public ISingleUseBooster {
 public:
  int movesCount = 5;
  engine::Ref<NodeEffect> effect;

  static auto Fields() {
    return std::tuple_cat(IBooster::Fields(), std::tuple{engine::Field("movesCount", &ExtraMovesBooster::movesCount),
                                                         engine::Field("effect", &ExtraMovesBooster::effect)});
  }
  engine::Routine Logic() override;

  // The shared run of both boosters.
  static engine::Routine SendMoves(engine::Ref<IBooster> booster, int movesCount, engine::Ref<NodeEffect> effect);
};
