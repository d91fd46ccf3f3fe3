#pragma once
// The hammer booster: the player aims at a slot with content (not an ingredient), confirms with
// Accept, and the slot takes one hit.
#include <tuple>
#include <vector>

#include "board/slots/Slot.h"
#include "rule/boosters/BreakSquareBooster.h"
#include "rule/boosters/IBooster.h"

enum class BreakNChipsBoosterState : int { tha_bom = 0 };

class BreakNChipsAnim : public BreakSquareBoosterAnim {
 public:
  void ShowFx() override;
  const char* AttackSound() const override { return "Hammer"; }
  void Pose(engine::Transform& picture, float t) const override;

 protected:
  engine::Routine SetAnim(const engine::SkeletonAnimationData* animation, bool loop) override;
};

class BreakNChips : public IMultipleUseBooster {
 public:
  bool clicked = false;
  engine::Ref<Slot> clickedSlot;

  static auto Fields() { return IBooster::Fields(); }
  engine::Routine Logic() override;
  void OnClick(Slot* s);
  void HighLightSlot(Slot* s);
};
