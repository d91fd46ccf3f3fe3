#pragma once
// Two more blocks over two by two cells:
//   BigFloatUnicorn, the floating unicorn: deaf to matches next to it; only hits of its cells
//     (bombs, boosters) take its layers, one look per layer count (`layerObjects`, entry 0 the
//     broken look). It scores 500 a layer, nothing at its end.
//   Shell: never destroyed. Every hit it takes, and every chip that a match destroys in a slot
//     next to it, makes it throw one chip of its `reference` template onto a random plain chip
//     of the board, carried by `nodeEffect` from `emitter` (at once without them).
#include <string>
#include <vector>

#include "board/contents/IBigBlock.h"
#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"

class BigFloatUnicorn : public LayeredContent<IBigBlock>, public IDesignChecked {
 public:
  std::vector<engine::Ref<engine::GameObject>> layerObjects;

  static auto Fields() {
    return std::tuple_cat(IBigBlock::Fields(),
                          std::tuple{engine::Field("layerObjects", &BigFloatUnicorn::layerObjects)});
  }

  bool CanItContainChip() override { return false; }
  bool ListensToMatches() const override { return false; }
  int GetLayerCount() override { return int(layerObjects.size()); }
  int destroyReward() override { return 0; }
  int destroyLayerReward() override { return 500; }
  void OnChangeLayer(int layer) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  engine::Routine Destroying() override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override {
    place.LayerIn(1, GetLayerCount() - 1, notes);
  }
};

class Shell : public IBigBlock, public INeedToBeSetup {
 public:
  // The projectile template, the point it leaves from and the chip it carries.
  std::string nodeEffect;
  engine::Ref<engine::Transform> emitter;
  engine::Ref<IChip> reference;

  static auto Fields() {
    using engine::Field;
    return std::tuple_cat(IBigBlock::Fields(),
                          std::tuple{Field("nodeEffect", &Shell::nodeEffect), Field("emitter", &Shell::emitter),
                                     Field("reference", &Shell::reference)});
  }

  void Initialize() override;
  void OnKill() override;
  bool CanItContainChip() override { return false; }
  int Hit(HitContextPtr context) override;
  void OnSetup(Slot* slot) override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* /*info*/) override { OnSetup(slot); }
  std::vector<std::string> GetAnimationNames() override { return {"Hit"}; }
  std::vector<std::string> GetSoundNames() override { return {"Hit"}; }
  void Serialize(pugi::xml_node /*xContent*/) override {}
  void Deserialize(pugi::xml_node /*xContent*/, SlotContent* /*record*/) override {}

  // Throws one chip onto a random plain chip of the board; nothing without one.
  void EditPearl();

 private:
  void OnContentDestroyed(ISlotContent* content);
};
