#pragma once
// The coffee cup: a layered chip that pours cocoa. A match of plain chips on one of its straight
// sides sets it off: it holds gravity on its eight neighbours that the match did not take (its
// entries on the gravity-locker list), waits for the lockers that were there before it (at most
// 0.5 s of fixed steps), throws a cocoa projectile at every plain chip among those neighbours,
// turns each into a "Cacao" chip when it lands, releases exactly its own locks and takes one
// layer through a hit on its own slot; the last layer destroys it (500 points). Matches next to
// it while it pours are ignored; a bomb or booster hit takes a layer without pouring.
//
// Cacao: the cocoa chip the cup pours. A match next to it collects it (500 points); the level's
// collection goal counts it.
#include <string>
#include <tuple>
#include <vector>

#include "board/contents/IChip.h"
#include "content/contract/BoardContent.h"
#include "content/contract/ContentDesignCheck.h"

class CoffeeCup : public LayeredContent<IChip>, public IDesignChecked {
 public:
  static constexpr float kWaitBudget = 0.5f;
  static constexpr float kPause = 0.2f;

  std::vector<engine::Ref<engine::GameObject>> layerObjects;
  // The group's slots around the cup (straight and diagonal) of the match that set it off.
  std::vector<engine::Ref<Slot>> ignoreSlots;
  // The cup's other neighbours: its entries on the gravity-locker list while it pours.
  std::vector<engine::Ref<Slot>> lockSlots;
  // The projectile that carries the cocoa (an Fx_BombBonus template).
  std::string fx_CaCao;

  static auto Fields() {
    return std::tuple_cat(ISlotContent::Fields(), std::tuple{engine::Field("layerObjects", &CoffeeCup::layerObjects),
                                                             engine::Field("fx_CaCao", &CoffeeCup::fx_CaCao)});
  }

  void OnKill() override;
  int GetLayerCount() override { return int(layerObjects.size()); }
  void OnChangeLayer(int layer) override;
  engine::Routine Destroying() override;
  void OnSetupByContentInfo(Slot* slot, SlotContent* info) override;
  void OnHitSolution(HitContext* context) override;
  void CheckDesign(const DesignPlace& place, std::vector<DesignNote>& notes) override;

  // The cup is between a trigger and the end of its pour.
  bool pouring() const { return pouring_; }

 private:
  bool pouring_ = false;
  engine::Routine WaitOtherSlotsDestroyed();
  engine::Routine ChangeNearSlotToCacao();
  // Takes the cup's own entries (one per lock slot) off the gravity-locker list.
  void ReleaseLocks();
};

class Cacao : public BoardContent<IChip> {
 public:
  static auto Fields() { return ISlotContent::Fields(); }
};
