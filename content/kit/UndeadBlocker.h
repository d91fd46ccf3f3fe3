#pragma once
// The undead blocker: a block that nothing destroys and that holds no chip. All undead blockers
// of a board are drawn as one area, an outline shared by them (made from the template's
// `slotRenderer` by the first one set up, over the design's undead blockers).
#include "board/contents/IBlock.h"
#include "board/view/SlotRenderer.h"

class UndeadBlocker : public IBlock, public INeedToBeSetup {
 public:
  engine::Ref<SlotRenderer> slotRenderer;
  static inline engine::Ref<SlotRenderer> renderer;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{engine::Field("slotRenderer", &UndeadBlocker::slotRenderer)});
  }

  bool CanItContainChip() override { return false; }
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* /*slot*/) override {}
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
};
