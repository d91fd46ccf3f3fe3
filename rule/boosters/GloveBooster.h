#pragma once
// The glove booster: on the first tap on a coloured slot, that slot takes one hit.
#include <tuple>

#include "board/slots/Slot.h"
#include "rule/boosters/IBooster.h"

class GloveBooster : public IMultipleUseBooster {
 public:
  engine::Ref<Slot> slot;

  static auto Fields() { return IBooster::Fields(); }
  engine::Routine Logic() override;
  void OnClick(Slot* s) { slot = s; }
};
