#pragma once
// The protect covers: a layered cover lies over a slot's chip or block and takes every hit of
// the slot in its place (the covered slot is also left out of the groups that listeners see). A
// lost layer plays the bubble sound, the "LayerDown" clip and a burst of the cover's destroying
// effect; `looks` shows one child per layer left (entry layer - 1).
//   Cloud: also struck by matches next to it.   Dirt: only by hits of its own slot.
#include <vector>

#include "board/contents/ISlotModifier.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"

class CoverContent : public LayeredContent<IProtectModifier>, public IDesignChecked {
 public:
  static constexpr int kLayers = 3;
  std::vector<engine::Ref<engine::GameObject>> looks;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("looks", &CoverContent::looks)});
  }

  int GetLayerCount() override { return kLayers; }
  void OnChangeLayer(int layer) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override {
    place.LayerIn(1, kLayers, notes);
    place.Covers(notes);
  }

 protected:
  void ShowLook(int layer);
};

class Cloud : public CoverContent {};

class Dirt : public CoverContent {
 public:
  bool ListensToMatches() const override { return false; }
  engine::Routine Destroying() override { return EndWithClip(); }
};
