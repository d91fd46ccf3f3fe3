#pragma once
// Pre-level paint: repaints up to `chipsCount` coloured slots, picked by a random walk from
// neighbour to neighbour, in one colour of the level.
#include <tuple>

#include "engine/Fields.h"
#include "rule/boosters/IBooster.h"
#include "rule/effects/IEffect.h"
#include "rule/effects/StrikeEffect.h"

class PaintBooster : public ISingleUseBooster, public ILevelRuleExclusive {
 public:
  int chipsCount = 12;
  engine::Ref<IEffect> paintEffect;
  engine::Ref<RocketEffect> rocektEffect;

  static auto Fields() {
    return std::tuple_cat(IBooster::Fields(), std::tuple{engine::Field("chipsCount", &PaintBooster::chipsCount),
                                                         engine::Field("paintEffect", &PaintBooster::paintEffect),
                                                         engine::Field("rocektEffect", &PaintBooster::rocektEffect)});
  }
  engine::Routine Logic() override;
  bool IsCompatibleWith(const LevelRule* rule) override;

  // The random walk over the coloured active slots: at most `count` picks, none twice.
  static std::vector<Slot*> PickSlots(int count);
};
