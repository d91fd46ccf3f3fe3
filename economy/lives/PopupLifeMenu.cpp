/*
 * Shows the lives or the unlimited-lives countdown and sells a refill for coins. Refresh redraws
 * the popup and works out the price, once at Start and again whenever the item counters announce a
 * change; Update only keeps the countdown moving. OnRefill charges the price kept by the last
 * Refresh, then announces a change itself so that the popup redraws.
 */
#include "economy/lives/PopupLifeMenu.h"

#include "economy/lives/LifeRefill.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/CurrentUser.h"
#include "kit/time/LifeSystemTask.h"
#include "kit/ui/ItemCounter.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace {
void Press(const char* id) {
  FirebaseAnalyticsManager::instance().buttonPress("MenuScene", "PopupLifeMenu", id, "", "");
}
}  // namespace

void PopupLifeMenu::Start() {
  Popup::Start();
  refreshListener_ = ItemCounter::refresh.Add(this, [this] { Refresh(); });
  Refresh();
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { OnCloseButton(); });
  if (btnSendLife.IsPresent()) btnSendLife->onClick.AddListener([this] { OnSendLife(); });
  if (btnFullLife.IsPresent()) btnFullLife->onClick.AddListener([this] { OnRefill(); });
}

void PopupLifeMenu::OnDestroy() {
  // The listener captures this, so it must not outlive the popup. An id of -1 means none is
  // registered, which makes a second call harmless.
  if (refreshListener_ >= 0) ItemCounter::refresh.Remove(refreshListener_);
  refreshListener_ = -1;
}

void PopupLifeMenu::Refresh() {
  CurrentUser* user = CurrentUser::main();
  GameManager* gm = GameManager::instance();
  if (!user) return;
  const int lives = user->Item(ItemID::life);
  // With 2 lives the price is (5 - 2) * 10 = 30 coins; with 5 or more it is 0 or less, which hides
  // the coin icon and drops the number from the button text.
  goldRefill = SecuredInt(LifeRefill::Price(lives));
  const bool unlimited = user->lifeSystem->GetUnlimitedHours() > 0;
  if (liveObject.size() > 0 && liveObject[0].IsPresent()) liveObject[0]->SetActive(!unlimited);
  if (liveObject.size() > 1 && liveObject[1].IsPresent()) liveObject[1]->SetActive(unlimited);
  if (unlimited && txtLifeTime.IsPresent()) txtLifeTime->text = user->lifeSystem->GetTimer();
  if (!unlimited && number.IsPresent()) number->text = std::to_string(lives);
  const int price = goldRefill.Value();
  if (objCoin.IsPresent()) objCoin->SetActive(price > 0);
  if (!txtRefill.IsPresent() || !gm) return;
  if (price > 0) {
    txtRefill->text = gm->GetTextLocalization("RefillN", std::to_string(price));
  } else {
    txtRefill->text = gm->GetTextLocalization("Button/Refill");
    txtRefill->alignment = engine::TextAlignment::MiddleCenter;
    // A UIRect is placed by its anchor and a plain transform by its local position; both get the
    // same offset.
    if (auto* r = txtRefill->GetComponent<engine::UIRect>()) r->anchoredPosition = {36, 0};
    else txtRefill->transform()->localPosition = {36, 0, 0};
  }
}

void PopupLifeMenu::Update() {
  CurrentUser* user = CurrentUser::main();
  if (user && txtLifeTime.IsPresent() && user->lifeSystem->GetUnlimitedHours() > 0)
    txtLifeTime->text = user->lifeSystem->GetTimer();
}

void PopupLifeMenu::OnRefill() {
  Press("Btn_Refill");
  CurrentUser* user = CurrentUser::main();
  GameManager* gm = GameManager::instance();
  if (!user || !gm) return;
  const float y = tfToastPosition.IsPresent() ? tfToastPosition->anchoredPosition.y : 0;
  // Full lives are turned away here, before any coins are touched.
  if (user->lifeSystem->IsFull()) {
    AudioAssistant::Shot("UIButton");
    gm->OnShowToast("Message/Your_Lives_Are_Full", {0, y, 0});
    return;
  }
  // The price on display is the one charged; it is not worked out again from the current lives.
  const int price = goldRefill.Value();
  const std::string location = GameManager::SceneName(gm->CurrentScene) + "_PopupLifeMenu_Btn_Refill";
  // The coins go first; a spend that did not go through refills nothing.
  if (user->Item(ItemID::coin) >= price && LifeRefill::Buy(price, "Refill_Life", location, true)) {
    AudioAssistant::Shot("BuyItemByCoin");
    gm->ShowClampItemLives({});
    ItemCounter::RefreshAll();
    return;
  }
  // Reached when the coins are short and also when the spend failed; both get the same message and
  // the shop.
  gm->OnShowToast("Message/You_Have_No_Enough_Gold", {0, y, 0});
  if (parentScene.IsPresent()) parentScene->OnShowShop(false);
}

void PopupLifeMenu::OnSendLife() {
  AudioAssistant::Shot("UIButton");
  Press("Btn_SendLife");
  // Sending lives belongs to the online services; the request is refused until they exist.
  if (parentScene.IsPresent()) parentScene->OpenPopup<ISendLifePopup>();
}

void PopupLifeMenu::OnCloseButton() {
  Press("Btn_Close");
  // Disabled first so that a second tap cannot report and close again.
  if (btnClose.IsPresent()) btnClose->interactable = false;
  Close();
}
