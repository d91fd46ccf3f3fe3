#pragma once
// The one-hit obstacles: gone at their first hit, 500 points, "Destroying" on the sound player
// and the clip player.
//   StoneChip (stone chip, also made by generators) and BanhNuong (baked pastry): chips hit by
//   matches next to them.
//   StoneBlock (a stone block) and MonkeyStatue (a chip): deaf to matches, only direct hits
//   (bombs, boosters) break them.
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"

class StoneChip : public BoardContent<IChip>, public IGeneratedWithProbability {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
};

class BanhNuong : public BoardContent<IChip> {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
};

class StoneBlock : public BoardContent<IBlock> {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
  bool CanItContainChip() override { return false; }
  bool ListensToMatches() const override { return false; }
};

class MonkeyStatue : public BoardContent<IChip> {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
  bool ListensToMatches() const override { return false; }
};
