#pragma once
// Static content that stops its slot's gravity and takes hits before the chip.
#include "board/contents/ISlotContent.h"

class IBlock : public ISlotContent {
 public:
  // Whether the block may share its slot with a chip.
  virtual bool CanItContainChip() = 0;
};
