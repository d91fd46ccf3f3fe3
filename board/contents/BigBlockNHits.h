#pragma once
// A big blocker over 2 x 2 cells that takes several hits. For now it only stands on the board and
// covers its cells; its layers and its reaction to matches next to it come with the board
// contents.
#include "board/contents/IBigBlock.h"

class BigBlockNHits : public IBigBlock {
 public:
  static auto Fields() { return IBigBlock::Fields(); }

  bool CanItContainChip() override { return false; }
  void Serialize(pugi::xml_node /*xml*/) override {}
  void Deserialize(pugi::xml_node /*xml*/, SlotContent* /*record*/) override {}
};
