#pragma once
// The buy-one-booster popup as the flow opens it ("Popups/PopupBuyItem"): the economy's popup
// implements it, and the opener fills it with the booster before it starts.
#include "flow/popups/PopupEntry.h"
#include "kit/values/ItemID.h"

inline constexpr char kBuyItemPopup[] = "Popups/PopupBuyItem";

class IBuyItemPopup : public PopupEntry<kBuyItemPopup> {
 public:
  // `addValue` units of `item` for coins; `isShowUICoin` slides the top bar's coins in meanwhile.
  virtual void OnShow(ItemID item, bool isShowUICoin, int addValue) = 0;
};
