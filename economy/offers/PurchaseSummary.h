#pragma once
// What a bought offer credited, in the received-items popup under "Message/PurchaseSuccessed"; its
// close button reports `buttonPress(prvLocation, "PopupVipDetail", "Btn_Close", "", "")`.
#include <string>

#include "flow/data/ItemData.h"

namespace OfferStore {

void ShowPurchaseSummary(const ItemData& credited, const std::string& prvLocation);

}  // namespace OfferStore
