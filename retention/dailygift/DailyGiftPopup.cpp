/*
 * Runs one daily gift from the deal to the payout. Start draws a table entry for each card and
 * launches Deal, which after a delay hands the entries to the cards with two handlers: a tap goes
 * to OnClickCard, a finished pick to OnClickCallback. Picks gather in cardSelected, and the last
 * pick allowed starts Reveal. OnClaimed adds up the picked cards and pays them through Pay;
 * claimed_ stays set only when that succeeds, so a failed payout can be tried again.
 */
#include "retention/dailygift/DailyGiftPopup.h"

#include <algorithm>

#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/menu/MenuScene.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/remote/FirebaseRemoteManager.h"
#include "retention/rewards/RewardClaim.h"

namespace {
// Outside the menu scene there is no instance and nothing plays; an animator that lacks the named
// state is left as it is.
void PlayTopBar(const char* life, const char* coin) {
  MenuScene* menu = MenuScene::Instance();
  if (!menu) return;
  if (menu->animLife.IsPresent() && menu->animLife->HasState(life)) {
    menu->animLife->SetEnabled(true);
    menu->animLife->Play(life);
  }
  if (menu->animCoin.IsPresent() && menu->animCoin->HasState(coin)) {
    menu->animCoin->SetEnabled(true);
    menu->animCoin->Play(coin);
  }
}
std::string Text(const char* key) {
  const GameManager* gm = GameManager::instance();
  return gm ? gm->GetTextLocalization(key) : std::string();
}
}  // namespace

const std::vector<std::pair<ItemID, int>>& DailyGiftPopup::Items() {
  static const std::vector<std::pair<ItemID, int>> items = {{ItemID::coin, 10},
                                                            {ItemID::life, 2},
                                                            {ItemID::RocketStartBooster, 1},
                                                            {ItemID::BombStartBooster, 1},
                                                            {ItemID::LightningBombStartBooster, 1},
                                                            {ItemID::BreakNChips, 1},
                                                            {ItemID::BreakCrossLineBooster, 1},
                                                            {ItemID::BreakSquareBooster, 1},
                                                            {ItemID::RandomPaintBooster, 1}};
  return items;
}

std::pair<ItemID, int> DailyGiftPopup::DealtAs(ItemID item, int count, float r) {
  const GameManager* gm = GameManager::instance();
  // An answer of -1 means the entry may be dealt as it is, which is also the outcome without a
  // game manager. Another answer is used below as the item's price in coins.
  const int locked = gm ? gm->CheckItemData(item, count) : -1;
  if (locked == -1) return {item, count};
  // For a locked item priced 50, r = 0.2 still gives one life, while r = 0.5 gives min(30, 50) =
  // 30 coins; at a price of 12 it would give 12.
  if (r <= 0.2f) return {ItemID::life, 1};
  return {ItemID::coin, std::min(30, locked)};
}

RewardClaim DailyGiftPopup::Claim() {
  RewardClaim claim;
  claim.location = "DailyGift";
  claim.action = "PopupDailyGift";
  claim.livesTo = RewardClaim::LivesTo::DailyGift;
  return claim;
}

bool DailyGiftPopup::Pay(const ItemData& items) {
  RewardClaim claim = Claim();
  claim.items = items;
  // The day's gift is spent with its reward.
  return claim.Credit([] { engine::PlayerPrefs::SetInt(kTodayKey, 1); });
}

void DailyGiftPopup::Start() {
  Popup::Start();
  PlayTopBar("LifeOut", "CoinOut");
  cardSelected.clear();
  if (imgFocus.IsPresent()) imgFocus->SetActive(false);
  if (claimBtn.IsPresent()) {
    // Hidden until OnClickCallback has a first pick to pay.
    claimBtn->gameObject()->SetActive(false);
    claimBtn->onClick.AddListener([this] { OnClaimed(); });
  }
  shuffledIndexs.clear();
  // Each card draws on its own, so two cards can hold the same entry. The numbers index Items()
  // directly and must stay within 0 to 8 for its nine entries.
  for (size_t i = 0; i < giftCards.size(); ++i) shuffledIndexs.push_back(engine::Random::Range(0, int(Items().size())));
  StartCoroutine(Deal(), "DailyGiftDeal");
}

engine::Routine DailyGiftPopup::Deal() {
  co_await engine::Seconds(kDealDelay);
  // The card handlers are called long after this loop, so they hold a Ref and look the popup up
  // again on each call.
  engine::Ref<DailyGiftPopup> self = this;
  for (size_t i = 0; i < giftCards.size(); ++i) {
    DailyGiftCard* card = giftCards[i].get();
    if (!card) continue;
    const auto& [item, count] = Items()[size_t(shuffledIndexs[i])];
    const auto [id, amount] = DealtAs(item, count, engine::Random::value());
    card->Init(
        id, amount,
        [self](DailyGiftCard* c) {
          if (DailyGiftPopup* p = self.get()) p->OnClickCallback(c);
        },
        [self](DailyGiftCard* c) {
          if (DailyGiftPopup* p = self.get()) p->OnClickCard(c);
        });
  }
  dealt_ = true;
}

void DailyGiftPopup::OnClickCard(DailyGiftCard* card) {
  // The video offer is made once, by the tap that leads to the first pick; after that pick
  // isWatchVideoAds is set and later taps stop here.
  if (isWatchVideoAds || !FirebaseRemoteManager::isUserNotSpend()) return;
  if (txtTips.IsPresent()) txtTips->text = Text("Feature/DailyBonus/Tip3");
  for (auto& other : giftCards)
    if (other.IsPresent() && other.get() != card) other->OnShowVideo();
}

void DailyGiftPopup::ShowFocus() {
  if (imgFocus.IsPresent()) imgFocus->SetActive(true);
  // Cards the overlay covers can be picked no more.
  for (auto& card : giftCards)
    if (card.IsPresent() && !card->isSelect && card->button.IsPresent()) card->button->interactable = false;
}

void DailyGiftPopup::OnClickCallback(DailyGiftCard* card) {
  // A card that was still turning when the claim was paid reports here afterwards and must not
  // join the paid ones.
  if (claimed_) return;
  cardSelected.push_back(card);
  if (claimBtn.IsPresent()) claimBtn->gameObject()->SetActive(true);
  // With the switch on, the first pick skips this block and only sets isWatchVideoAds, leaving a
  // second card open; the second pick finds the flag set and ends the picking. With the switch
  // off, the first pick ends it.
  if (isWatchVideoAds || !FirebaseRemoteManager::isUserNotSpend()) {
    ShowFocus();
    StartCoroutine(Reveal(), "DailyGiftReveal");
    return;
  }
  isWatchVideoAds = true;
}

engine::Routine DailyGiftPopup::Reveal() {
  co_await engine::Seconds(kRevealDelay);
  for (auto& card : giftCards)
    if (card.IsPresent()) card->AutoOpen();
  if (txtTips.IsPresent()) txtTips->text = Text("Feature/DailyBonus/Tip1");
  if (claimBtn.IsPresent()) claimBtn->gameObject()->SetActive(true);
}

void DailyGiftPopup::OnClaimed() {
  if (claimed_ || cardSelected.empty()) return;
  AudioAssistant::Shot("UIButton");
  // Locked during the payment against a second press, and released below if the payment fails.
  if (claimBtn.IsPresent()) claimBtn->interactable = false;
  RewardClaim claim = Claim();
  std::vector<engine::Vector3> origins;
  for (DailyGiftCard* card : cardSelected) {
    claim.items.Add(card->itemID, card->itemCount);
    origins.push_back(card->transform()->position());
  }
  claimed_ = Pay(claim.items);
  if (!claimed_) {
    if (claimBtn.IsPresent()) claimBtn->interactable = true;
    return;
  }
  PlayTopBar("LifeIn", "CoinIn");
  // The claim button already shows after the first pick, so the claim can come while the video
  // offer is open; the remaining cards are locked here for that case.
  ShowFocus();
  engine::Ref<DailyGiftPopup> self = this;
  claim.Show(parentScene.get(), origins, [self] {
    if (DailyGiftPopup* p = self.get(); p && !p->closing()) p->Close();
  });
}
