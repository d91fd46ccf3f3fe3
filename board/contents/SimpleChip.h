#pragma once
// The plain coloured chip, the only common chip of the game.
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/ContentInterfaces.h"
#include "board/contents/IChip.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/ui/SpriteHelper.h"

class SimpleChip : public IChip,
                   public ICommonChip,
                   public IColored,
                   public IDestroyable,
                   public IDefaultSlotContent,
                   public INeedToBeSetup,
                   public IShuffled {
 public:
  ItemColor _color = ItemColor::Unknown;
  // The bomb icon shown when a group would make a bomb.
  engine::Ref<SpriteHelper> spriteHelp;
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{Field("color", &SimpleChip::_color), Field("spriteHelp", &SimpleChip::spriteHelp),
                                     Field("sprites", &SimpleChip::sprites)});
  }

  ItemColor color() const override { return _color; }
  // A painted chip counts as its new colour (its item id follows).
  void color(ItemColor value) override {
    _color = value;
    SetID(value);
  }

  int destroyReward() override { return 10; }
  engine::Routine Destroying() override;

  bool CanBeSetInNewSlot(LevelDesign* /*design*/, SlotSettings* /*slot*/) override { return true; }
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* slot) override;

  void SetID(ItemColor color);

  void Serialize(pugi::xml_node xml) override;
  // False also for a chip without a name.
  bool SerializeText(std::string& out, std::string_view indent) override;
  void Deserialize(pugi::xml_node xml, SlotContent* record) override;

  // Every renderer of `sprites` back to the layer "Chips", order 0.
  void OnResetOrderSprite();
};
