#pragma once
// The gift-code popup of the settings: the player types a code and claims it. The code is
// checked on the device first (its form, the codes this device redeemed), then redeemed by the
// backend; the items are credited as soon as the backend grants them and shown in the reward
// list popup. A second press while a claim is under way does nothing.
#include <tuple>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/popups/Popup.h"
#include "flow/popups/settings/PopupSetting.h"
#include "online/giftcode/GiftCodeData.h"

class PopupReceiveGiftCode : public Popup, public IGiftCodePopup {
 public:

  engine::Ref<engine::InputField> input;
  engine::Ref<engine::Button> btnClaim, btnClose;
  engine::Ref<engine::UIRect> tfToast;
  engine::Ref<engine::Label> txtNote;
  GiftCodeData cacheGiftCodeData;

  static auto Fields() {
    using engine::Field;
    using P = PopupReceiveGiftCode;
    return std::tuple_cat(Popup::Fields(), std::tuple{Field("input", &P::input), Field("btnClaim", &P::btnClaim),
                                                      Field("btnClose", &P::btnClose), Field("tfToast", &P::tfToast),
                                                      Field("txtNote", &P::txtNote)});
  }

  void Start() override;
  void OnClaim();
  // Shows the redeemed items in the reward list popup.
  void OnStartClaim(const GiftCodeData& record, const std::string& code);

 private:
  void Toast(const std::string& key, const std::string& value = "");
};
