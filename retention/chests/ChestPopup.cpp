/*
 * Carries a chest from dealing to payment. Start has the subclass fill `use`, Open reveals it card
 * by card into `dealt`, and Claim pays `dealt` once everything is revealed. opened_ and paid_ let
 * each step succeed only once.
 */
#include "retention/chests/ChestPopup.h"

#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"

void ChestPopup::Start() {
  Popup::Start();
  for (auto& card : giftCards)
    if (card.IsPresent()) card->gameObject()->SetActive(false);
  use = {};
  dealt = {};
  // Must follow the clearing of `use`, which would otherwise wipe the dealt contents.
  Deal();
  engine::Ref<ChestPopup> self = this;
  if (claimBtn.IsPresent()) {
    claimBtn->gameObject()->SetActive(false);
    claimBtn->onClick.AddListener([self] {
      if (self.IsPresent()) self->Claim();
    });
  }
  if (openBtn.IsPresent()) {
    openBtn->gameObject()->SetActive(true);
    openBtn->onClick.AddListener([self] {
      if (self.IsPresent()) self->Open();
    });
  }
}

void ChestPopup::Open() {
  if (opened_) return;
  opened_ = true;
  if (openBtn.IsPresent()) openBtn->gameObject()->SetActive(false);
  StartCoroutine(IEOpen(), "ChestOpen");
}

engine::Routine ChestPopup::IEOpen() {
  // The wait comes before each card, so three cards take 1.5 seconds. An empty chest skips the
  // loop and shows Claim at once.
  for (count = 0; size_t(count) < use.size(); ++count) {
    co_await engine::Seconds(kRevealGap);
    Reveal(count);
  }
  if (claimBtn.IsPresent()) claimBtn->gameObject()->SetActive(true);
}

void ChestPopup::Reveal(int i) {
  if (i < 0 || size_t(i) >= use.size()) return;
  ItemID id = ItemID(use.IDItems[size_t(i)]);
  int value = use.ValueItems[size_t(i)];
  if (const GameManager* gm = GameManager::instance()) {
    // -1 keeps the item; any other result replaces it with that many coins, on the card and in the
    // payment alike.
    const int coins = gm->CheckItemData(id, value);
    if (coins != -1) {
      id = ItemID::coin;
      value = coins;
    }
  }
  // Recorded before the card is looked up, so an item without a card to show it is still paid.
  dealt.Add(id, value);
  AudioAssistant::Shot("Tazlet_CardOpen");
  if (size_t(i) >= giftCards.size() || !giftCards[size_t(i)].IsPresent()) return;
  ItemCard* card = giftCards[size_t(i)].get();
  card->OnShow(id, value);
  card->gameObject()->SetActive(true);
  if (size_t(i) < pos.size() && pos[size_t(i)].IsPresent()) card->transform()->SetPosition(pos[size_t(i)]->position());
}

void ChestPopup::Claim() {
  if (paid_ || dealt.size() < use.size()) return;
  AudioAssistant::Shot("UIButton");
  if (claimBtn.IsPresent()) claimBtn->interactable = false;
  RewardClaim claim = ClaimTexts();
  claim.items = dealt;
  paid_ = Pay();
  // A failed payment leaves `dealt` and paid_ as they were and frees the button, so the player can
  // try again.
  if (!paid_) {
    if (claimBtn.IsPresent()) claimBtn->interactable = true;
    return;
  }
  std::vector<engine::Vector3> origins;
  // Only items that have a card give a starting position, so there may be fewer origins than
  // items.
  for (size_t i = 0; i < dealt.size() && i < giftCards.size(); ++i)
    if (giftCards[i].IsPresent()) origins.push_back(giftCards[i]->transform()->position());
  engine::Ref<ChestPopup> self = this;
  claim.Show(parentScene.get(), origins, [self] {
    if (ChestPopup* p = self.get(); p && !p->closing()) p->Close();
  });
}
