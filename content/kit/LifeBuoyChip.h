#pragma once
// The life buoy: a coloured chip that the flood goal counts. It is matched like a plain chip of
// its colour and destroyed by any hit; 1 point. Placed by a design it takes the design's colour,
// made in play a random colour of the level.
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"

class LifeBuoyChip : public BoardContent<IChip>, public IColored, public IGoalExclusive {
 public:
  ItemColor _color = ItemColor::Unknown;

  static auto Fields() { return ISlotContent::Fields(); }

  ItemColor color() const override { return _color; }
  void color(ItemColor value) override { _color = value; }
  bool ListensToMatches() const override { return false; }
  int destroyReward() override { return 1; }
  bool IsCompatibleWithGoal(ILevelGoal* goal) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* slot) override;
  engine::Routine Destroying() override;
  void Serialize(pugi::xml_node xContent) override { xContent.append_attribute("color") = int(_color); }
  void Deserialize(pugi::xml_node xContent, SlotContent* record) override {
    if (record) record->Item("color").ItemColor = ItemColor(xContent.attribute("color").as_int());
  }
};
