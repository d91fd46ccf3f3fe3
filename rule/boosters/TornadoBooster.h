#pragma once
// The tornado booster: on the first tap on an unblocked coloured slot, or on the bar's Accept (the
// shuffle takes the whole board, so it needs no aim), the board is shuffled.
// Also holds the tap wait that the tap-to-fire boosters share.
#include <tuple>
#include <vector>

#include "board/slots/Slot.h"
#include "rule/boosters/IBooster.h"

class TornadoBooster : public IMultipleUseBooster {
 public:
  engine::Ref<Slot> slot;

  static auto Fields() { return IBooster::Fields(); }
  void Initialize() override {
    IMultipleUseBooster::Initialize();
    slot = {};
  }
  engine::Routine Logic() override;
  void OnClick(Slot* s) { slot = s; }

  // Highlights the candidates, switches the board input to click mode and waits (checking every
  // 0.1 s) until `slot` is a candidate or the booster is cancelled, or, with `acceptFires`, until
  // the bar's Accept was pressed; then puts everything back.
  static engine::Routine WaitForTap(engine::Ref<IMultipleUseBooster> booster, std::vector<engine::Ref<Slot>> candidates,
                                    engine::Ref<Slot>* slot, bool acceptFires = false);
  // Waits 0.1 s at a time while any live chip is falling.
  static engine::Routine WaitForFalling();
};
