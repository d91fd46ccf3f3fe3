/*
 * Runs the membership popup: it sells days for coins or through the store, and shows members a
 * countdown. Refresh sets `isVip` from the membership schedule and swaps the buying area for the
 * timer; the timer coroutine reads that flag and calls Refresh again when the time runs out. Both
 * ways of buying first make sure that a grant is possible, and end in Welcome, which refreshes the
 * popup and plays the greeting.
 */
#include "economy/vip/PopupVipMember.h"

#include "economy/offers/OfferStore.h"
#include "economy/vip/VipMembership.h"
#include "engine/Random.h"
#include "engine/ui/UIRect.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/PopupMessage.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/time/VipTimeSchedule.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
void Press(const char* id) {
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupVipMember", id, "", "");
}
constexpr const char* kClockUnknown = "Message/Please_Check_Your_Network_Connection_And_Try_Again";
}  // namespace

void PopupVipMember::Start() {
  Popup::Start();
  if (GameManager* gm = GameManager::instance()) {
    if (txt1Day.IsPresent()) txt1Day->text = gm->GetTextLocalization("1Day");
    if (txt7Day.IsPresent()) txt7Day->text = gm->GetTextLocalization("nDays", "7");
    if (txt30Day.IsPresent()) txt30Day->text = gm->GetTextLocalization("nDays", "30");
  }
  // The labels show the same `Coin` entries that BuyForCoins charges, so the displayed and the
  // charged price cannot differ.
  if (txtCoin1Day.IsPresent()) txtCoin1Day->text = Coin[0].ToString();
  if (txtCoin7Day.IsPresent()) txtCoin7Day->text = Coin[1].ToString();
  if (txtPrice.IsPresent()) txtPrice->text = OfferStore::Price(OfferStore::kVipMember30Day);
  if (btnClose.IsPresent())
    btnClose->onClick.AddListener([this] {
      Press("Btn_Close");
      Close();
    });
  if (btnBuy1D.IsPresent()) btnBuy1D->onClick.AddListener([this] { OnBuy1Day(); });
  if (btnBuy7D.IsPresent()) btnBuy7D->onClick.AddListener([this] { OnBuy7Day(); });
  if (btnBuy.IsPresent()) btnBuy->onClick.AddListener([this] { OnBuy30Day(); });
  Refresh();
  StartCoroutine(TimerRoutine(), "VipTimer");
  // Three names are needed because the handler reads up to anim[2]. When an animation completes, a
  // draw below 0.3 switches to one of the two idles; otherwise the current one goes on. The end of
  // anim[0] is left alone, as Welcome has already queued the idle after it.
  if (skeleton.IsPresent() && anim.size() >= 3) {
    skeleton->complete.Add(this, [this](engine::TrackEntry& e) {
      if (!skeleton.IsPresent() || e.name() == anim[0] || engine::Random::value() >= 0.3f) return;
      skeleton->SetAnimation(0, engine::Random::Range(0, 2) == 0 ? anim[1] : anim[2], true);
    });
  }
}

void PopupVipMember::Refresh() {
  CurrentUser* user = CurrentUser::main();
  isVip = user && user->vipTimeSchedule->IsAvailable();
  if (objButton.IsPresent()) objButton->SetActive(!isVip);
  if (objTimer.IsPresent()) objTimer->SetActive(isVip);
  if (isVip && txtTime.IsPresent()) txtTime->text = user->vipTimeSchedule->GetTimer();
}

engine::Routine PopupVipMember::TimerRoutine() {
  for (;;) {
    while (!isVip || !objTimer.IsPresent() || !objTimer->activeInHierarchy()) co_await engine::NextFrame();
    CurrentUser* user = CurrentUser::main();
    if (user && txtTime.IsPresent()) txtTime->text = user->vipTimeSchedule->GetTimer();
    // A membership that ran out while the popup is open gives the buying area back.
    if (user && !user->vipTimeSchedule->IsAvailable()) Refresh();
    co_await engine::Seconds(1);
  }
}

void PopupVipMember::Toast(const std::string& key) {
  GameManager* gm = GameManager::instance();
  if (!gm) return;
  float y = 0;
  // The toast appears at the height of the buying area, or at 0 when that has no UIRect.
  if (objButton.IsPresent())
    if (auto* r = objButton->GetComponent<engine::UIRect>()) y = r->anchoredPosition.y;
  gm->OnShowToast(key, {0, y, 0});
}

void PopupVipMember::BuyForCoins(size_t price, int days, const char* button, const char* action) {
  AudioAssistant::Shot("UIButton");
  Press(button);
  CurrentUser* user = CurrentUser::main();
  GameManager* gm = GameManager::instance();
  if (!user || !gm) return;
  // Tested before the coins are touched, since a grant refused after the spend would leave the
  // player without coins or days.
  if (!VipMembership::CanGrant()) {
    Toast(kClockUnknown);
    return;
  }
  // `price` is an index into `Coin`, not an amount: the 7-day button passes 1, which costs 300.
  // With 299 coins the shop opens instead; with exactly 300 the purchase goes on.
  const int cost = Coin[price].Value();
  if (user->Item(ItemID::coin) < cost) {
    Toast("Message/You_Have_No_Enough_Gold");
    if (parentScene.IsPresent()) parentScene->OnShowShop(true);
    return;
  }
  // The callback must run before SaveItems returns: it writes to this local by reference, and the
  // result is read right after the call.
  bool spent = false;
  gm->SaveItems(
      ItemID::coin, -cost, action, "PopupVipMember", [&spent](bool ok) { spent = ok; }, true);
  if (!spent) {
    Toast("Message/You_Have_No_Enough_Gold");
    return;
  }
  VipMembership::Grant(days);
  Welcome();
}

void PopupVipMember::OnBuy30Day() {
  if (btnBuy.IsPresent()) {
    // The button stays disabled until the store answers, so a second tap cannot start another
    // purchase. The early return below has to enable it again.
    if (!btnBuy->interactable) return;
    btnBuy->interactable = false;
  }
  AudioAssistant::Shot("UIButton");
  Press("Btn_Buy_30Day");
  // Nothing is bought that could not be granted.
  if (!VipMembership::CanGrant()) {
    Toast(kClockUnknown);
    if (btnBuy.IsPresent()) btnBuy->interactable = true;
    return;
  }
  if (parentScene.IsPresent()) parentScene->OnShowWaiting();
  // The popup may be gone when the store answers, so the callback holds a Ref and tests it instead
  // of using `this`.
  engine::Ref<PopupVipMember> self(this);
  // The store grants the 30 days with the purchase (and refuses it when they could not be granted).
  const PurchaseCredit credit =
      OfferStore::Credit({}, "OnPurchaseSuccessed", "PopupVipMember", false, OfferStore::kGrantMembership, 30);
  OfferStore::Purchase(OfferStore::kVipMember30Day, credit, [self](bool ok) {
    if (!self.IsPresent()) return;
    if (ok) {
      FirebaseAnalyticsManager::instance().iapPurchased(std::to_string(OfferStore::kVipMember30Day),
                                                        OfferStore::ProductId(OfferStore::kVipMember30Day),
                                                        "VipMemberPack");
      self->Welcome();
    } else if (self->parentScene.IsPresent()) {
      self->parentScene->OpenPopup<PopupMessage>();
    }
    // Runs after success and failure alike; otherwise the waiting screen would stay up and the
    // button stay disabled.
    if (self->parentScene.IsPresent()) self->parentScene->OnCloseWaiting();
    if (self->btnBuy.IsPresent()) self->btnBuy->interactable = true;
  });
}

void PopupVipMember::Welcome() {
  AudioAssistant::Shot("Tazlet_WelcomeVIP");
  Refresh();
  if (skeleton.IsPresent() && anim.size() >= 2) {
    // The greeting plays once on track 0, and the looping idle is queued behind it on the same
    // track.
    skeleton->SetAnimation(0, anim[0], false);
    skeleton->AddAnimation(0, anim[1], true, 0);
  }
}
