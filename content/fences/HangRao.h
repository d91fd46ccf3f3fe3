#pragma once
// Painted fences. A fence is a colourless block; every match of plain chips on one of its four
// straight sides paints it in the match's colour, and every bomb explosion over it moves it to
// the next colour of its list (the level's first four colours; a random one while colourless).
// The paint flies from the bottom of the screen ("BottomDeep") and shows when it lands.
//
// After each tap the reaction looks at the rows of fences: a row (fences side by side, grouped
// left to right in board order) whose fences all carry one colour goes as a whole, once every
// paint on its way to it has landed. Nothing else destroys a fence: bombs and boosters only
// repaint it, and a tap never groups it.
//
// A paint that never lands does not hold the reaction for ever: after `paintTimeout` seconds the
// fence shows its colour as if it had landed, and a line goes to the log.
#include <string>
#include <vector>

#include "board/contents/IBlock.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"
#include "content/contract/ContentReaction.h"
#include "kit/values/Side.h"

class HangRao : public LayeredContent<IBlock>, public IColored, public ICanNotMerge, public IDesignChecked {
 public:
  static constexpr int kColors = 4;
  Side moveDirection = Side::Top;
  engine::Ref<engine::GameObject> top;
  engine::Ref<engine::GameObject> left;
  engine::Ref<engine::GameObject> right;
  // The paint's flying effect (a strike effect template).
  std::string PaintEffect;
  float paintTimeout = 3.f;
  bool painting = false;
  bool ColoredHangRao = false;
  ItemColor _color = ItemColor::Unknown;
  std::vector<ItemColor> colorList;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(
        ISlotContent::Fields(),
        std::tuple{Field("top", &HangRao::top), Field("left", &HangRao::left), Field("right", &HangRao::right),
                   Field("PaintEffect", &HangRao::PaintEffect), Field("paintTimeout", &HangRao::paintTimeout)});
  }

  ItemColor color() const override { return _color; }
  void color(ItemColor value) override { _color = value; }
  bool CanItContainChip() override { return false; }
  int GetLayerCount() override { return kColors; }
  int destroyLayerReward() override { return 100; }

  int Hit(HitContextPtr context) override;
  void OnHitSolution(HitContext* context) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnSetup(Slot* /*slot*/) override {}
  void OnChangeLayer(int /*layer*/) override {}
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
  engine::Routine Destroying() override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override;

  void ChangeSpriteByDirection();
  // The colour after `current` in the list (the first one after the last, and for a colour that
  // is not in it); Unknown for an empty list.
  static ItemColor NextColor(const std::vector<ItemColor>& list, ItemColor current);
  // Waits until no paint is on its way to the fence (or the paint's time is up).
  engine::Routine UntilPainted();

 private:
  unsigned paintSerial_ = 0;
  void Paint(ItemColor color);
  void Land(unsigned serial);
};

class HangRaoReaction : public ContentReaction<HangRao> {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Match; }
  engine::Routine React() override;
  // The rows of the board's fences, in the order they are destroyed.
  static std::vector<std::vector<HangRao*>> Rows();
};
