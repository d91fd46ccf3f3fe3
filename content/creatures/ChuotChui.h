#pragma once
// The mole: a block that pops out of its hole ("Tho") and hides ("Thut") by turns, once per move
// spent. Only an out mole can be hit: a match next to it, or a bomb or booster on its slot,
// destroys it; a hidden mole takes nothing. A mole placed by the design starts out or hidden at
// random; one made during play starts hidden.
#include "board/contents/IBlock.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentReaction.h"

class ChuotChui : public BoardContent<IBlock> {
 public:
  enum class State : int { Thut = 0, Tho = 1 };
  State state = State::Thut;

  static auto Fields() { return ISlotContent::Fields(); }

  bool CanItContainChip() override { return false; }
  int Hit(HitContextPtr context) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  engine::Routine Destroying() override;

  // Out becomes hidden and hidden out, with its clip.
  void ChangeState();
  // The resting clips, once "Tho" and "Thut" have played.
  void ThoDone() { PlayAnimation("IdleTho"); }
  void ThutDone() { PlayAnimation("IdleThut"); }

 private:
  engine::Routine Switching(State to);
};

class ChuotChuiReaction : public ContentReaction<ChuotChui> {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;
};
