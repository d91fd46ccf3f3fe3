#pragma once
// The big blocks over two by two cells that hold items the player clears one by one with
// matches against their sides:
//   BigBlockNColor, the fridge: a closed door and coloured ice creams. The first match or bomb
//     next to it (whatever the colour) only opens the door; then each match takes out an ice
//     cream of its colour and each bomb one of a random remaining colour.
//   BigBlockBeCa, the fish tank: fish of random level colours; only matches of a fish's colour
//     take one out, bombs do nothing to it while it holds fish.
//   BigBlockNHits, the wooden box: nine boards; every plain chip of a match touching the box
//     takes one board, and so does every bomb hit; 500 points a board.
// A block with no item left goes on the next hit (500 points). Removed items announce
// themselves to the goals, hide and play their effect; they stay children of the block.
//
// The items of a template must fit its layers: a fridge holds layers - 1 ice creams (the door
// takes one), a tank as many fish as layers, a box as many boards as layers. A template that
// holds fewer could never be destroyed: the design check refuses it, and in play the block
// counts only the items it has (logged).
#include <string>
#include <vector>

#include "board/contents/IBigBlock.h"
#include "board/contents/IBigBlockItem.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"

class BigBlockIceCreamItem : public IBigBlockColorItem {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
};

class BigBlockFishItem : public IBigBlockColorItem {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
};

class BigBlockWoodBoxItem : public IBigBlockItem {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
};

// What the three blocks share: no points shown at their end and 500 added, no saved state.
class BigBlockContent : public BoardContent<IBigBlock>, public IDesignChecked {
 public:
  bool CanItContainChip() override { return false; }
  int destroyReward() override { return 0; }
  engine::Routine Destroying() override;
  void OnSetup(Slot* /*slot*/) override {}

  // The colour of the first plain chip of a match's group that lies in a hitter slot; Unknown
  // when there is none.
  ItemColor MatchColor(const HitContext* context) const;
  // Whether the group holds one of the covered slots.
  bool CoversAny(const HitContext* context) const;
  // Takes an item out: its destroying routine runs on the block (the item hides itself).
  void Release(IBigBlockItem* item);
  // The "Hit" clip and sound.
  void Shake();
  // The fault of a template whose items cannot take all its layers ("" when they can).
  static std::string ItemsFault(int items, int needed, const std::string& what);
};

// The coloured items of the fridge and the tank.
template <class Item>
class ColorItemBlock : public BigBlockContent {
 public:
  std::vector<engine::Ref<Item>> items;
  int layer = 5;

  int Hit(HitContextPtr context) override {
    if (layer > 0) return 0;
    return BigBlockContent::Hit(std::move(context));
  }
  // The first remaining item of a colour, taken out; false when there is none.
  bool TakeOut(ItemColor color) {
    for (auto it = items.begin(); it != items.end(); ++it)
      if (Item* item = it->get(); item && item->color == color) {
        items.erase(it);
        Release(item);
        Shake();
        --layer;
        return true;
      }
    return false;
  }
  // A random colour among the remaining items (a colour that more items hold is likelier).
  ItemColor RandomRemainingColor() const;
};

class BigBlockNColor : public ColorItemBlock<BigBlockIceCreamItem> {
 public:
  static constexpr int kLayers = 5;
  bool IsOpen = false;
  engine::Ref<engine::GameObject> open;
  engine::Ref<engine::GameObject> close;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(IBigBlock::Fields(),
                          std::tuple{Field("items", &BigBlockNColor::items), Field("open", &BigBlockNColor::open),
                                     Field("close", &BigBlockNColor::close)});
  }

  void OnHitSolution(HitContext* context) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override;
};

class BigBlockBeCa : public ColorItemBlock<BigBlockFishItem> {
 public:
  static constexpr int kLayers = 5;

  BigBlockBeCa() { layer = 4; }
  static auto Fields() {
    return std::tuple_cat(IBigBlock::Fields(), std::tuple{engine::Field("items", &BigBlockBeCa::items)});
  }

  void OnHitSolution(HitContext* context) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  // Made in play, the tank is set up as if placed (five layers, fish of the level's colours).
  void OnSetup(Slot* slot) override { OnSetupByContentInfo(slot, nullptr); }
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override;
};

class BigBlockNHits : public BigBlockContent, public ILayered {
 public:
  static constexpr int kLayers = 9;
  std::vector<engine::Ref<IBigBlockItem>> items;
  int _layer = 0;

  static auto Fields() {
    return std::tuple_cat(IBigBlock::Fields(), std::tuple{engine::Field("items", &BigBlockNHits::items)});
  }

  int GetLayerCount() override { return kLayers + 1; }
  int layer() const override { return _layer; }
  void layer(int value) override { _layer = value; }
  int destroyLayerReward() override { return 500; }
  void OnChangeLayer(int layer) override;
  void OnHitSolution(HitContext* context) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  engine::Routine Destroying() override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override;
};
