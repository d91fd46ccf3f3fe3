#pragma once
// The row-and-column booster: the player aims at a coloured slot and confirms; every slot of its
// row is hit, then every slot of its column, each line in one pass of the animation object.
#include <tuple>
#include <vector>

#include "board/slots/Slot.h"
#include "rule/boosters/BreakSquareBooster.h"
#include "rule/boosters/IBooster.h"

class BreakCrossLineBoosterAnim : public BreakSquareBoosterAnim {
 public:
  enum State : int { tha_bom_ngang = 0, tha_bom_doc = 1 };

  engine::Ref<engine::GameObject> objFx;
  std::vector<engine::Ref<Slot>> slotNgang;
  std::vector<engine::Ref<Slot>> slotDoc;

  BreakCrossLineBoosterAnim() { nextStates = {{tha_bom_doc}, {}}; }
  void SetState(int s) override;
  void OnComplete(engine::TrackEntry& entry) override;
  // The rocket sweeps along the row (state 0) or up the column (state 1).
  void Pose(engine::Transform& picture, float t) const override;

 protected:
  engine::Routine SetAnim(const engine::SkeletonAnimationData* animation, bool loop) override;

 private:
  engine::Routine Destroy(std::vector<engine::Ref<Slot>> line);
};

class BreakCrossLineBooster : public IMultipleUseBooster {
 public:
  engine::Ref<Slot> slot;

  static auto Fields() { return IBooster::Fields(); }
  engine::Routine Logic() override;
  void OnClick(Slot* s);
  void HighLightSlot(Slot* s);
  // The row of a slot in increasing x, and its column in increasing y (big objects resolved).
  static std::vector<Slot*> Row(Slot* s);
  static std::vector<Slot*> Column(Slot* s);

 private:
  std::vector<engine::Ref<Slot>> candidates;
};
