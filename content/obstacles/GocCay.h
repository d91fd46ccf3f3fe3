#pragma once
// The stump family: obstacles with layers whose look is one child per layer (`layerObjects`,
// entry i shown while `layer` is i, entry 0 the broken look shown while it is destroyed). Each
// adjacent match or direct hit takes one layer; the last one destroys it.
//   GocCay (stump) and XuongRong (cactus): blocks, layer reward 100.
//   Donus (doughnut): a chip that falls, layer reward 0.
//   Gato (cake): a chip that always starts with 3 layers, whatever the design says.
#include <vector>

#include "board/contents/IBlock.h"
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"

// Shows the look of a layer: the stump's break sound and "LayerDown" clip, the entry of that
// layer shown and every other hidden, and the first effect under the shown entry detached from
// the content (so it plays on after the content is gone) and played.
void ShowLayerLook(ISlotContent* content, const std::vector<engine::Ref<engine::GameObject>>& layerObjects, int layer,
                   const char* sound = "Tazlet_BreakStump");

template <class Branch>
class StumpContent : public LayeredContent<Branch>, public IDesignChecked {
 public:
  std::vector<engine::Ref<engine::GameObject>> layerObjects;

  int GetLayerCount() override { return int(layerObjects.size()); }
  void OnChangeLayer(int layer) override { ShowLayerLook(this, layerObjects, layer); }
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override {
    LayeredContent<Branch>::OnSetupByContentInfo(slot, info);
    OnChangeLayer(this->_layer);
  }
  engine::Routine Destroying() override {
    this->AddPoints(BoardContent<Branch>::kDestroyReward);
    OnChangeLayer(0);
    co_return;
  }
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override {
    place.LayerIn(1, GetLayerCount() - 1, notes);
  }
};

class GocCay : public StumpContent<IBlock> {
 public:
  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("layerObjects", &GocCay::layerObjects)});
  }
  bool CanItContainChip() override { return false; }
  int destroyLayerReward() override { return 100; }
};

class XuongRong : public GocCay {};

class Donus : public StumpContent<IChip> {
 public:
  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("layerObjects", &Donus::layerObjects)});
  }
};

class Gato : public Donus {
 public:
  static constexpr int kLayers = 3;
  void OnSetupByContentInfo(Slot* /*slot*/, SlotContent* /*info*/) override {
    _layer = kLayers;
    OnChangeLayer(_layer);
  }
  // Reads no key and writes nothing.
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}
  void CheckDesign(const DesignPlace& /*place*/, std::vector<DesignNote>& /*notes*/) override {}
};
