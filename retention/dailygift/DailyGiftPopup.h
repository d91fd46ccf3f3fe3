#pragma once
// The daily gift ("Popups/PopupDailyGift"): face-down cards, each hiding an entry drawn from a
// small table (coins, lives, boosters; an item the player may not have yet becomes a life or its
// price in coins, at most 30). The player turns one card; with the remote switch
// `isUserNotSpend` on, one more by a rewarded video. Then the other cards turn by themselves, and
// the claim pays the picked cards together with the day's mark "getdailygift.today" (so the gift
// is spent when its reward is stored, and a popup left without a claim leaves it for later).
#include <tuple>
#include <vector>

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/data/ItemData.h"
#include "flow/popups/Popup.h"
#include "flow/popups/RetentionPopups.h"
#include "retention/dailygift/DailyGiftCard.h"
#include "retention/rewards/RewardClaim.h"

class DailyGiftPopup : public Popup, public IDailyGiftPopup {
 public:
  static constexpr const char* kTodayKey = "getdailygift.today";
  static constexpr float kDealDelay = 2.0f, kRevealDelay = 0.5f;

  engine::Ref<engine::GameObject> imgFocus;
  engine::Ref<engine::Button> claimBtn;
  std::vector<engine::Ref<DailyGiftCard>> giftCards;
  engine::Ref<engine::Label> txtTips;

  static auto Fields() {
    using engine::Field;
    using P = DailyGiftPopup;
    return std::tuple_cat(Popup::Fields(),
                          std::tuple{Field("imgFocus", &P::imgFocus), Field("claimBtn", &P::claimBtn),
                                     Field("giftCards", &P::giftCards), Field("txtTips", &P::txtTips)});
  }

  // The gift table in its order.
  static const std::vector<std::pair<ItemID, int>>& Items();
  // What a card of entry (item, count) is dealt: the entry when the player may have it, else a
  // life when `r` <= 0.2, else min(30, its price) coins.
  static std::pair<ItemID, int> DealtAs(ItemID item, int count, float r);

  // Pays the picked cards' items and spends today's gift, in one commit.
  static bool Pay(const ItemData& items);

  std::vector<int> shuffledIndexs;
  std::vector<DailyGiftCard*> cardSelected;
  bool isWatchVideoAds = false;
  bool dealt() const { return dealt_; }
  bool claimed() const { return claimed_; }

  void Start() override;
  void OnClickCard(DailyGiftCard* card);
  void OnClickCallback(DailyGiftCard* card);
  void OnClaimed();

 private:
  static RewardClaim Claim();
  engine::Routine Deal();
  engine::Routine Reveal();
  void ShowFocus();
  bool dealt_ = false, claimed_ = false;
};
