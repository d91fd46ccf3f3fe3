#pragma once
// The pearl: a chip of every colour. It joins a tapped group of any colour (its colour always
// reads Universal) and is destroyed with it, or by any direct hit; 1 point.
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"

class Pearl : public BoardContent<IChip>, public IColored {
 public:
  static auto Fields() { return ISlotContent::Fields(); }

  ItemColor color() const override { return ItemColor::Universal; }
  // A pearl keeps its colour whatever paints it.
  void color(ItemColor /*value*/) override {}
  bool ListensToMatches() const override { return false; }
  int destroyReward() override { return 1; }
  engine::Routine Destroying() override;
};
