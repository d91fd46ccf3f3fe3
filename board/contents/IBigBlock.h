#pragma once
// A block over several cells (chests, big blockers, the shell). It knows the cells around it,
// so that it can react to matches next to it.
#include <vector>

#include "board/contents/IBigObject.h"
#include "board/contents/IBlock.h"

class IBigBlock : public IBlock, public IBigObject {
 public:
  // The cells next to the object.
  std::vector<engine::Ref<Slot>> hitterSlots;
  engine::Ref<Slot> root;
  engine::Color editorColor = engine::Color::white();
  // The covered cells.
  std::vector<engine::Ref<Slot>> slots;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("editorColor", &IBigBlock::editorColor)});
  }

  bool CanBigObjectContainChips() override { return false; }
  std::vector<Slot*> GetSlots() override;
  void SetRootSlot(Slot* value) override;
  Slot* GetRootSlot() override;
  void BigSetup(Slot* slot, bool setupPos) override;
  std::vector<int2> Shape() override;
  engine::Color GetEditorColor() override { return editorColor; }
};
