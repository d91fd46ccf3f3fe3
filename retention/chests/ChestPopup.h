#pragma once
// What the two chest popups share: the chest deals its contents face down, Open reveals them one
// card after another (an item the player may not have yet is dealt as its price in coins), and
// Claim pays the dealt cards together with the chest's own mark of the payment (RewardClaim),
// then shows them in the reward-claim popup, whose closing closes the chest.
#include <tuple>
#include <vector>

#include "economy/items/ItemCard.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "flow/data/ItemData.h"
#include "flow/popups/Popup.h"
#include "retention/rewards/RewardClaim.h"

class ChestPopup : public Popup {
 public:
  static constexpr float kRevealGap = 0.5f;  // seconds between two cards

  engine::Ref<engine::Button> openBtn, claimBtn;
  std::vector<engine::Ref<ItemCard>> giftCards;
  std::vector<engine::Ref<engine::Transform>> pos;

  static auto Fields() {
    using engine::Field;
    using P = ChestPopup;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("openBtn", &P::openBtn), Field("claimBtn", &P::claimBtn),
                                                      Field("giftCards", &P::giftCards), Field("pos", &P::pos)});
  }

  // The contents in dealing order, and what the cards were dealt.
  ItemData use;
  ItemData dealt;
  int count = 0;

  void Start() override;
  void Open();
  void Claim();
  bool paid() const { return paid_; }

 protected:
  // Fills `use`.
  virtual void Deal() = 0;
  // Pays the dealt cards with the chest's own mark of the payment, in one commit.
  virtual bool Pay() = 0;
  virtual RewardClaim ClaimTexts() const = 0;
  void Reveal(int i);

 private:
  engine::Routine IEOpen();
  bool opened_ = false, paid_ = false;
};
