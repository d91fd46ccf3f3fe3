#pragma once
// The lock block: a coloured block over a chip of its slot. It takes only the hits that reach its
// own slot (a match through the slot, bombs, boosters), one layer each, and shows the layers
// left on its counter; the last one opens it and the chip it held stays where it is.
//
// `damage` is the number of hits still to apply at once; the tap rule never sets it, so every
// hit takes one layer.
#include <vector>

#include "board/contents/IBlock.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"

class LockBlock : public LayeredContent<IBlock>, public IColored, public IDesignChecked {
 public:
  static constexpr int kLayerCount = 99;
  ItemColor _color = ItemColor::Unknown;
  // The counter: one child look per layer count from 1 up; a count beyond the last shows the last.
  engine::Ref<engine::GameObject> counter;
  std::vector<engine::Ref<engine::GameObject>> digits;
  int damage = 0;
  bool pressed = false;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{Field("counter", &LockBlock::counter), Field("digits", &LockBlock::digits)});
  }

  ItemColor color() const override { return _color; }
  void color(ItemColor value) override { _color = value; }
  bool CanItContainChip() override { return true; }
  bool ListensToMatches() const override { return false; }
  int GetLayerCount() override { return kLayerCount; }
  int destroyReward() override { return 1; }
  int destroyLayerReward() override { return 1; }

  int Hit(HitContextPtr context) override;
  void OnChangeLayer(int layer) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* slot) override;
  engine::Routine Destroying() override;
  void Serialize(pugi::xml_node xContent) override;
  void Deserialize(pugi::xml_node xContent, SlotContent* record) override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override;

  // Shows a count on the counter (hidden for 0 or less).
  void ShowCount(int count);
};
