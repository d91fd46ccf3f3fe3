#pragma once
// A modifier over several cells (a big cover). Chips may lie under it; it has no hitter slots.
#include <vector>

#include "board/contents/IBigObject.h"
#include "board/contents/ISlotModifier.h"

class IBigModifier : public ISlotModifier, public IBigObject {
 public:
  engine::Color editorColor = engine::Color::white();
  engine::Ref<Slot> root;
  std::vector<engine::Ref<Slot>> slots;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("editorColor", &IBigModifier::editorColor)});
  }

  bool CanBigObjectContainChips() override { return true; }
  std::vector<Slot*> GetSlots() override;
  void SetRootSlot(Slot* value) override;
  Slot* GetRootSlot() override;
  void BigSetup(Slot* slot, bool setupPos) override;
  std::vector<int2> Shape() override;
  engine::Color GetEditorColor() override { return editorColor; }
};
