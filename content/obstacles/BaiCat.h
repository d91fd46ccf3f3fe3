#pragma once
// Sand: a block that a match next to it clears. All sand of the board is drawn as one shape, a
// board-cell outline shared by every sand content (`renderer`, made from the template's
// `slotRenderer`); it is redrawn whenever sand is set up or destroyed.
#include "board/contents/IBlock.h"
#include "board/view/SlotRenderer.h"
#include "content/contract/BoardContent.h"

// The outline one kind of block shares over the board: made from `slotTemplate` under the board's
// folder when `shared` is not there (or went with the previous level), first drawn over the
// design's block records named `name`; DrawSharedOutline redraws it over `cells`.
void EmitSharedOutline(engine::Ref<SlotRenderer>& shared, SlotRenderer* slotTemplate, const std::string& name);
void DrawSharedOutline(engine::Ref<SlotRenderer>& shared, const std::vector<int2>& cells);

class BaiCat : public BoardContent<IBlock>, public IGeneratedWithProbability {
 public:
  // The outline template.
  engine::Ref<SlotRenderer> slotRenderer;
  // The outline of the running level; made again when the previous level's is gone.
  static inline engine::Ref<SlotRenderer> renderer;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("slotRenderer", &BaiCat::slotRenderer)});
  }

  bool CanItContainChip() override { return false; }
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* slot) override;
  engine::Routine Destroying() override;

  // Makes the outline when there is none: under the board's folder, first drawn over the slots
  // whose design holds sand.
  void EmitRenderer();
  // The outline over every live sand that is not being destroyed.
  void Rebuild();
};
