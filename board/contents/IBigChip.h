#pragma once
// A chip over several cells. Gravity moves it by setting it up again at the new root.
#include <vector>

#include "board/contents/IBigObject.h"
#include "board/contents/IChip.h"

class IBigChip : public IChip, public IBigObject {
 public:
  std::vector<engine::Ref<Slot>> hitterSlots;
  engine::Ref<Slot> root;
  engine::Color editorColor = engine::Color::white();
  std::vector<engine::Ref<Slot>> slots;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("editorColor", &IBigChip::editorColor)});
  }

  bool CanBigObjectContainChips() override { return false; }
  std::vector<Slot*> GetSlots() override;
  void SetRootSlot(Slot* value) override;
  Slot* GetRootSlot() override;
  // Keeps the chip's world position unless `setupPos` is set, so it falls into place.
  void BigSetup(Slot* slot, bool setupPos) override;
  std::vector<int2> Shape() override;
  engine::Color GetEditorColor() override { return editorColor; }
};
