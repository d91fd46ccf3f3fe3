#pragma once
// Opened when the player wants to play with no life: refill every life for coins, one life for a
// rewarded video, or wait for the next free life (its countdown and fill). Closing with a life
// (bought, watched or refilled by time) goes on into the level entry.
#include <tuple>

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/popups/EconomyPopups.h"
#include "flow/popups/Popup.h"
#include "kit/profile/SecuredInt.h"

class PopupOutOfLife : public Popup, public IOutOfLifePopup {
 public:
  engine::Ref<engine::Label> txtTimeLifes, txtGoldRefill;
  engine::Ref<engine::Button> btnVideoAds, btnBuyLife, btnClose;
  engine::Ref<engine::UIRect> tfToast;
  engine::Ref<engine::Image> imgFillLife, imgVideo;

  static auto Fields() {
    using engine::Field;
    using P = PopupOutOfLife;
    return std::tuple_cat(Popup::Fields(),
                          std::tuple{Field("txtTimeLifes", &P::txtTimeLifes), Field("txtGoldRefill", &P::txtGoldRefill),
                                     Field("btnVideoAds", &P::btnVideoAds), Field("btnBuyLife", &P::btnBuyLife),
                                     Field("btnClose", &P::btnClose), Field("tfToast", &P::tfToast),
                                     Field("imgFillLife", &P::imgFillLife), Field("imgVideo", &P::imgVideo)});
  }

  SecuredInt goldRefill{0};

  void Start() override;
  void OnBuy();
  void OnVideo();
  void OnCloseButton();

 private:
  engine::Routine Countdown();
  engine::Routine TintVideo();
  void Toast(const std::string& key);
  void Report(const char* button);
};
