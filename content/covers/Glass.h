#pragma once
// Glass lying on a slot: not a cover (its chip takes its own hits), it loses a layer whenever its
// slot is hit without a block in it. The body and its shine show one sprite per layer (entry
// layer - 1 of `sprites` and `glasses`).
#include <string>
#include <vector>

#include "board/contents/ISlotModifier.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"
#include "engine/render/SpriteRenderer.h"

class Glass : public LayeredContent<ISlotModifier>, public IDesignChecked {
 public:
  static constexpr int kLayers = 3;
  std::vector<std::string> sprites;
  std::vector<std::string> glasses;
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Ref<engine::SpriteRenderer> glass;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(ISlotContent::Fields(),
                          std::tuple{Field("sprites", &Glass::sprites), Field("glasses", &Glass::glasses),
                                     Field("renderer", &Glass::renderer), Field("glass", &Glass::glass)});
  }

  bool ListensToMatches() const override { return false; }
  int GetLayerCount() override { return kLayers; }
  void OnChangeLayer(int layer) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  engine::Routine Destroying() override { return EndWithClip(); }
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override {
    place.LayerIn(1, kLayers, notes);
  }

 private:
  // The sprites of a layer; a layer without entries keeps the look.
  void ShowLayer(int layer);
};
