#pragma once
// The spider web: a cover that also pins its chip. While the web lasts the chip neither falls
// (its falling routine is stopped, and gravity never moves a chip out of a slot with an
// IBlockFalling modifier) nor joins a group, and a tap on the slot does nothing. Matches next to
// the web strike it; its destruction lets the chip fall again.
#include "content/covers/Cloud.h"

class SpiderThread : public CoverContent, public IBlockFalling, public ICanNotMerge, public ICanNotTouch {
 public:
  void BlockFalling() override;
  void ReleaseFalling() override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  engine::Routine Destroying() override;
};
