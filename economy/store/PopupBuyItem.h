#pragma once
// The buy-one-booster popup ("Popups/PopupBuyItem"), opened when the player taps a booster he
// has none of: `addValue` units for coins at the catalogue's price, doubling by video afterwards
// ("Popups/PopupVideoX2"), and for a booster of 10 coins a unit or less one unit free by video.
//
// The coins are compared with the count held at the moment of the spend (never below 0: short,
// the coin shop opens instead), and the units are credited in the same commit as the spend; the
// doubling popup then only adds the second share.
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/popups/IBuyItemPopup.h"
#include "flow/popups/Popup.h"
#include "kit/profile/SecuredInt.h"

class PopupBuyItem : public Popup, public IBuyItemPopup {
 public:
  engine::Ref<engine::Image> imgItem;
  engine::Ref<engine::Label> txtValue, txtNameItem, txtDescItem, txtGold;
  engine::Ref<engine::Button> btnBuy, btnWatchVideo, btnClose, btnHelpVideoAds;
  engine::Ref<engine::Transform> tfOrigin;
  engine::Ref<engine::UIRect> tfIcon, tfBuyButton;

  static auto Fields() {
    using engine::Field;
    using P = PopupBuyItem;
    return std::tuple_cat(Popup::Fields(),
                          std::tuple{Field("imgItem", &P::imgItem), Field("txtValue", &P::txtValue),
                                     Field("txtNameItem", &P::txtNameItem), Field("txtDescItem", &P::txtDescItem),
                                     Field("txtGold", &P::txtGold), Field("btnBuy", &P::btnBuy),
                                     Field("btnWatchVideo", &P::btnWatchVideo), Field("btnClose", &P::btnClose),
                                     Field("btnHelpVideoAds", &P::btnHelpVideoAds), Field("tfOrigin", &P::tfOrigin),
                                     Field("tfIcon", &P::tfIcon), Field("tfBuyButton", &P::tfBuyButton)});
  }

  SecuredInt gold_current{0};  // coins held when the popup started (shown; the spend reads the count anew)
  ItemID itemTarget = ItemID::None;
  SecuredInt gold_target{0};  // the price
  SecuredInt valueTarget{0};  // the units

  void OnShow(ItemID item, bool isShowUICoin, int addValue) override;
  // The price of one unit is 10 coins or less.
  bool VideoOffered() const;

  void OnBuyCoin();
  void OnWatchVideo();
  void OnHelp();
  void OnCloseButton();

  void Start() override;

 private:
  void SetButtons(bool on);
  bool showUICoin_ = false;
  bool busy_ = false;
  engine::Ref<engine::Transform> savedClampTarget_;
};
