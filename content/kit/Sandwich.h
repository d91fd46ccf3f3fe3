#pragma once
// The sandwich: a block with layers, one look per layer (`layerObjects`, entry i shown while
// `layer` is i). Any match next to it takes a layer, whatever the slots of the match hold; so
// do direct hits. 3 points when it goes.
#include <vector>

#include "board/contents/IBlock.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"

class Sandwich : public LayeredContent<IBlock>, public IDesignChecked {
 public:
  std::vector<engine::Ref<engine::GameObject>> layerObjects;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("layerObjects", &Sandwich::layerObjects)});
  }

  bool CanItContainChip() override { return false; }
  int GetLayerCount() override { return int(layerObjects.size()); }
  int destroyReward() override { return 3; }
  int destroyLayerReward() override { return 1; }
  void OnChangeLayer(int layer) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnHitSolution(HitContext* context) override;
  engine::Routine Destroying() override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override {
    place.LayerIn(1, GetLayerCount() - 1, notes);
  }

 private:
  void ShowLook(int layer);
};
