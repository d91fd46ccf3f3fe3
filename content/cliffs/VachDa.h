#pragma once
// The cliff (VachDa) and the tree: blocks that nothing destroys. After every spent move a cliff
// throws a stone into its row: one plain chip of the row becomes a stone chip. A match next to
// the cliff during the move holds it back for that move. The tree notes matches next to it as
// well, and its move reaction only spends a frame.
#include <vector>

#include "board/contents/IBlock.h"
#include "content/contract/ContentReaction.h"
#include "engine/Fields.h"

// What cliff and tree share: an indestructible block that notes a match on its four sides.
class MatchNotingBlock : public IBlock, public INeedToBeSetup {
 public:
  bool IsHit = false;

  void Initialize() override;
  void OnKill() override;
  bool CanItContainChip() override { return false; }
  void OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) override {}
  void OnSetup(Slot* /*slot*/) override {}
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}

  void OnContentDestroyed(HitContext* context);
};

class VachDa : public MatchNotingBlock {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
};

class Tree : public MatchNotingBlock {
 public:
  // Rates a tree's design may carry; nothing reads them yet.
  int CommonRate = 0;
  int MergeRate = 0;
  int SpecialRate = 0;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{Field("CommonRate", &Tree::CommonRate), Field("MergeRate", &Tree::MergeRate),
                                     Field("SpecialRate", &Tree::SpecialRate)});
  }
};

class VachDaReaction : public ContentReaction<VachDa> {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;

  // The plain chips of the slot's row, in board order.
  static std::vector<Slot*> GetRowNeighbor(const Slot* slot);
  // The stone's target among the candidates: the first, unless the first two are equally far from
  // the cliff (then one of those two at random); none without candidates.
  static Slot* PickTarget(const Slot* cliff, const std::vector<Slot*>& candidates);
};

class TreeReaction : public ContentReaction<Tree> {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;
};
