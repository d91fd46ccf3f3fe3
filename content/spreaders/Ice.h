#pragma once
// Ice: a block that freezes the chip of its slot (the chip stays inside and the ice takes the
// slot's hits). A chip destroyed by a match next to it breaks it (1 point); after every spent
// move without an ice broken, ice grows over one chip next to it, bombs included.
//
// All ice of the board shares one outline (`renderer`, made from the `slotRenderer` template),
// redrawn whenever ice comes or goes.
#include "board/contents/IBlock.h"
#include "board/view/SlotRenderer.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentReaction.h"

class Ice : public BoardContent<IBlock> {
 public:
  // Set by every ice destruction; the next growth is skipped and clears it.
  static inline bool crushed = false;
  static inline engine::Ref<SlotRenderer> renderer;

  engine::Ref<SlotRenderer> slotRenderer;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("slotRenderer", &Ice::slotRenderer)});
  }

  bool CanItContainChip() override { return true; }
  int destroyReward() override { return 1; }
  bool ListensToMatches() const override { return false; }

  void Initialize() override;
  void OnKill() override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* slot) override;
  engine::Routine Destroying() override;

  // The shared outline, made and drawn from the design's ice when it is not there yet.
  void EmitRenderer();
  // The outline over every live ice that is not being destroyed.
  void Rebuild();

 private:
  void OnChipDestroyed(ISlotContent* content);
  engine::Routine RebuildAfterAwake();
};

class IceReaction : public ContentReaction<Ice> {
 public:
  // A new level starts with nothing held back and no outline of an earlier level.
  IceReaction() {
    Ice::crushed = false;
    Ice::renderer = nullptr;
  }
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;
};
