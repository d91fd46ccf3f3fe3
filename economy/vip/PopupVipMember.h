#pragma once
// "Popups/PopupVip": the membership for 1 day (100 coins), 7 days (300 coins) or 30 days (the
// store product "vipmember30day"); members see the time left instead of the buying area. Coins
// are compared with the count held at the moment of the spend; nothing is spent or bought while
// the app clock does not know the time (the grant could not go through).
#include <string>
#include <tuple>
#include <vector>

#include "engine/Routine.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "flow/popups/EconomyPopups.h"
#include "flow/popups/Popup.h"
#include "kit/profile/SecuredInt.h"

class PopupVipMember : public Popup, public IVipPopup {
 public:
  engine::Ref<engine::Button> btnClose, btnBuy, btnBuy1D, btnBuy7D;
  engine::Ref<engine::Label> txtCoin1Day, txtCoin7Day, txtTime, txtPrice;
  engine::Ref<engine::GameObject> objTimer, objButton, objToast;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::vector<std::string> anim{"welcome", "idle", "idle2"};
  engine::Ref<engine::Label> txt1Day, txt7Day, txt30Day;

  static auto Fields() {
    using engine::Field;
    using P = PopupVipMember;
    return std::tuple_cat(
        Popup::Fields(),
        std::tuple{Field("btnClose", &P::btnClose), Field("btnBuy", &P::btnBuy), Field("btnBuy1D", &P::btnBuy1D),
                   Field("btnBuy7D", &P::btnBuy7D), Field("txtCoin1Day", &P::txtCoin1Day),
                   Field("txtCoin7Day", &P::txtCoin7Day), Field("txtTime", &P::txtTime),
                   Field("txtPrice", &P::txtPrice), Field("objTimer", &P::objTimer), Field("objButton", &P::objButton),
                   Field("objToast", &P::objToast), Field("skeleton", &P::skeleton), Field("anim", &P::anim),
                   Field("txt1Day", &P::txt1Day), Field("txt7Day", &P::txt7Day), Field("txt30Day", &P::txt30Day)});
  }

  std::vector<SecuredInt> Coin{SecuredInt(100), SecuredInt(300)};
  bool isVip = false;

  void Start() override;
  void Refresh();
  void OnBuy1Day() { BuyForCoins(0, 1, "Btn_Buy_1Day", "BuyVip1Day"); }
  void OnBuy7Day() { BuyForCoins(1, 7, "Btn_Buy_7Day", "BuyVip7Day"); }
  void OnBuy30Day();

 private:
  void BuyForCoins(size_t price, int days, const char* button, const char* action);
  // After the membership was granted: the sound, the timer, the welcome animation.
  void Welcome();
  void Toast(const std::string& key);
  engine::Routine TimerRoutine();
};
