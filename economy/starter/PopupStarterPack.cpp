/*
 * Shows one starter pack and sells it. OnShow() picks the pack and copies its data, and the later
 * purchase uses that same ID and copy, so OnShow() has to come before a click on the buy button.
 * The time left is read from the running offer each frame. The purchase callback only updates the
 * screen and reports the sale; the items come from the credit handed to the store.
 */
#include "economy/starter/PopupStarterPack.h"

#include "economy/items/PopupVipDetail.h"
#include "economy/offers/OfferStore.h"
#include "economy/offers/PurchaseSummary.h"
#include "economy/starter/StarterPackManager.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/PopupMessage.h"
#include "flow/scenes/BaseScene.h"
#include "kit/audio/AudioAssistant.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

void PopupStarterPack::Start() {
  Popup::Start();
  FirebaseAnalyticsManager::instance().LogEvent("ShowStarterPack");
  if (btnClose.IsPresent()) btnClose->onClick.AddListener([this] { Close(); });
  if (btnPurchase.IsPresent()) btnPurchase->onClick.AddListener([this] { OnPurchase(); });
}

void PopupStarterPack::OnShow(int id) {
  if (id < 0 || id > 2) return;
  ID = id;
  starterPackData = DataLoader::StarterPacks[size_t(id)];
  GameManager* gm = GameManager::instance();
  if (txtTitle.IsPresent() && gm) txtTitle->text = gm->GetTextLocalization(starterPackData.title);
  if (txtPercentSale.IsPresent()) txtPercentSale->text = starterPackData.sale_percent;
  if (txtNotSale.IsPresent()) txtNotSale->text = OfferStore::Price(starterPackData.sku_notsale);
  if (txtPrice.IsPresent()) txtPrice->text = OfferStore::Price(starterPackData.sku_purchase);
  // Pack 0 fills cards2 and the other packs fill cards; the unused row is hidden.
  auto& row = id == 0 ? cards2 : cards;
  auto& other = id == 0 ? cards : cards2;
  for (auto& c : other)
    if (c.IsPresent()) c->gameObject()->SetActive(false);
  for (size_t i = 0; i < row.size(); ++i) {
    if (!row[i].IsPresent()) continue;
    // Card i needs both an item and a value; cards beyond the pack's contents are hidden. Card 0
    // always shows coins, whatever IDItems holds at index 0.
    if (i < starterPackData.size() && i < starterPackData.ValueItems.size()) {
      const ItemID item = i == 0 ? ItemID::coin : ItemID(starterPackData.IDItems[i]);
      row[i]->OnShow(item, starterPackData.ValueItems[i]);
    } else {
      row[i]->gameObject()->SetActive(false);
    }
  }
}

void PopupStarterPack::Update() {
  if (!txtTimeLeft.IsPresent()) return;
  StarterPack1Schedule* s = StarterPackManager::Instance().GetStarterPack();
  GameManager* gm = GameManager::instance();
  if (s && gm) txtTimeLeft->text = gm->GetTextLocalization("Feature/StarterPack/EndOn", s->strTimeReset);
}

void PopupStarterPack::OnPurchase() {
  if (btnPurchase.IsPresent()) {
    // The button's interactable flag doubles as the purchase lock: it goes off at the first click
    // and comes back only when the purchase fails.
    if (!btnPurchase->interactable) return;
    btnPurchase->interactable = false;
  }
  AudioAssistant::Shot("UIButton");
  if (parentScene.IsPresent()) parentScene->OnShowWaiting();
  engine::Ref<PopupStarterPack> self(this);
  GameManager* gm = GameManager::instance();
  const std::string scene = gm ? GameManager::SceneName(gm->CurrentScene) : "MenuScene";
  const PurchaseCredit credit = StarterPackManager::CreditOf(ID, scene, OfferStore::kGrantStarterPack);
  // The popup can be closed while the store works, so the callback checks that it still exists.
  OfferStore::Purchase(starterPackData.sku_purchase, credit, [self](bool ok) {
    if (self.IsPresent()) self->OnPurchased(ok);
  });
}

void PopupStarterPack::OnPurchased(bool ok) {
  if (parentScene.IsPresent()) parentScene->OnCloseWaiting();
  if (!ok) {
    if (btnPurchase.IsPresent()) btnPurchase->interactable = true;
    if (parentScene.IsPresent()) parentScene->OpenPopup<PopupMessage>();
    return;
  }
  FirebaseAnalyticsManager::instance().LogEvent("StarterPack_OnPurchaseSuccessed");
  // Hidden rather than enabled again, since the pack has been bought.
  if (btnPurchase.IsPresent()) btnPurchase->gameObject()->SetActive(false);
  OfferStore::ShowPurchaseSummary(starterPackData, "PopupStarterPack");
  Close();
}
