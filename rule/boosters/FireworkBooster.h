#pragma once
// The firework booster: on the first tap on a coloured slot a rocket flies up and bursts into
// strikes, one for each slot of the tapped colour; each slot is hit when its strike arrives.
#include <tuple>

#include "board/slots/Slot.h"
#include "rule/boosters/IBooster.h"
#include "rule/effects/StrikeEffect.h"

class FireworkBooster : public IMultipleUseBooster {
 public:
  engine::Ref<RocketEffect> rocketEffect;
  engine::Ref<StrikeEffect> strikeEffect;
  engine::Ref<Slot> slot;

  static auto Fields() {
    return std::tuple_cat(IBooster::Fields(),
                          std::tuple{engine::Field("rocketEffect", &FireworkBooster::rocketEffect),
                                     engine::Field("strikeEffect", &FireworkBooster::strikeEffect)});
  }
  void Initialize() override {
    IMultipleUseBooster::Initialize();
    slot = {};
  }
  engine::Routine Logic() override;
  void OnClick(Slot* s) { slot = s; }
};
