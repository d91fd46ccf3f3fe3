#pragma once
// The colour-taking chip: it starts without a colour; its first hit gives it one (that of the
// plain chip matched next to it, or a random colour in play when a bomb or booster hit it), and
// from then on only a match of that colour next to it, or a direct hit, breaks it. It cannot be
// tapped and never joins a group.
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"

class ColorTransChip : public LayeredContent<IChip>, public ICanNotTouch, public ICanNotMerge, public IColored {
 public:
  static constexpr int kLayers = 2;
  ItemColor _color = ItemColor::Unknown;
  // The colour it is to take at its first hit.
  ItemColor changedColor = ItemColor::Unknown;

  static auto Fields() { return ISlotContent::Fields(); }

  ItemColor color() const override { return _color; }
  void color(ItemColor value) override { _color = value; }
  int GetLayerCount() override { return kLayers; }
  int destroyLayerReward() override { return kDestroyReward; }
  void OnChangeLayer(int layer) override;
  void OnHitSolution(HitContext* context) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  // Reads and writes no level key.
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
};
