/*
 * Opens the received-items popup over the current base scene with the localized success note; it
 * only displays the items and credits nothing.
 */
#include "economy/offers/PurchaseSummary.h"

#include "economy/items/PopupVipDetail.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

namespace OfferStore {

void ShowPurchaseSummary(const ItemData& credited, const std::string& prvLocation) {
  GameManager* gm = GameManager::instance();
  BaseScene* scene = gm ? gm->baseScene() : nullptr;
  if (!scene) return;
  const std::string note = gm->GetTextLocalization("Message/PurchaseSuccessed");
  scene->OpenPopup<PopupVipDetail>([credited, note, prvLocation](PopupVipDetail* p) {
    p->OnShow(credited, note);
    // Runs when the popup closes, after this function has returned, so the location is captured by
    // value.
    p->onClose.Add(p, [prvLocation] {
      FirebaseAnalyticsManager::instance().buttonPress(prvLocation, "PopupVipDetail", "Btn_Close", "", "");
    });
  });
}

}  // namespace OfferStore
