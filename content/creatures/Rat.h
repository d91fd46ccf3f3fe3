#pragma once
// The rat: a creature in the chip place that takes three hits. Each hit that leaves it alive
// stuns it for two move reactions; a free rat runs one cell to the left or right after every
// spent move, eating the plain chip it lands on (no hit, no points, no destroyed event).
//
// Looks: `layerObjects` holds one child per layer, entry i shown while `layer` is i; the last
// entry is the unhurt rat, entry 0 the dying one.
#include <vector>

#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentReaction.h"

class Rat : public LayeredContent<IChip> {
 public:
  static constexpr int ChoangTime = 2;  // the stun, in move reactions
  static constexpr int kLayers = 3;     // a placed rat always starts unhurt

  std::vector<engine::Ref<engine::GameObject>> layerObjects;
  bool isChoang = false;
  int currentChoangTime = 0;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("layerObjects", &Rat::layerObjects)});
  }

  void Initialize() override;
  int GetLayerCount() override { return int(layerObjects.size()); }
  void OnChangeLayer(int layer) override;
  engine::Routine Destroying() override;
  // The design's "layer" is not read.
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  // The stun countdown of one move reaction; true when the rat is free to run in it.
  bool CountDownStun();

 private:
  // Shows the look of a layer (and plays its effect) without touching the stun.
  void ShowLook(int index);
};

class RatReaction : public ContentReaction<Rat> {
 public:
  int GetPriority() override { return 1; }
  ReactionType GetReactionType() override { return ReactionType::Move; }
  engine::Routine React() override;
};
