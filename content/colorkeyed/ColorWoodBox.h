#pragma once
// Colour-keyed obstacles: only a match of their colour next to them opens them (a plain chip of
// a matching colour touching them); bombs and boosters open them whatever their colour. They
// cannot be tapped and never join a group. Their emblem is the plain chip of their colour, so its
// shape tells the colour too.
//   ColorWoodBox: a coloured wooden box, a block.   WrappedCandy: a wrapped candy, a chip.
#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"

namespace colorkey {
// A slot of the group whose plain chip matches `color` touches `own`.
bool Touches(const HitContext* context, const Slot* own, ItemColor color);
// A random colour in play of the running session (red without one).
ItemColor RandomColorInPlay();
}  // namespace colorkey

template <class Branch>
class ColorKeyed : public BoardContent<Branch>,
                   public ICanNotTouch,
                   public ICanNotMerge,
                   public IColored,
                   public IDesignChecked {
 public:
  ItemColor _color = ItemColor::Unknown;

  ItemColor color() const override { return _color; }
  void color(ItemColor value) override { _color = value; }

  void OnHitSolution(HitContext* context) override {
    if (!AdjacentMatch::Heard(context, this)) return;
    Slot* own = this->slot.get();
    if (own && colorkey::Touches(context, own, _color)) own->HitAndScore();
  }
  void OnSetupByContentInfo(Slot* /*slot*/, SlotContent* info) override {
    if (info) ISlotContent::Repaint(this, info->Item("color").ItemColor);
  }
  void OnSetup(Slot* /*slot*/) override { ISlotContent::Repaint(this, colorkey::RandomColorInPlay()); }
  void Serialize(pugi::xml_node xContent) override { xContent.append_attribute("color") = int(_color); }
  void Deserialize(pugi::xml_node xContent, SlotContent* record) override {
    if (record) record->Item("color").ItemColor = ItemColor(xContent.attribute("color").as_int());
  }
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override { place.ColorKey(notes); }
};

class ColorWoodBox : public ColorKeyed<IBlock> {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
  bool CanItContainChip() override { return false; }
};

class WrappedCandy : public ColorKeyed<IChip> {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
};
