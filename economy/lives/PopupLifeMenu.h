#pragma once
// Opened from the lives counter of the top bar: the lives (or the unlimited-lives countdown), a
// refill for coins and the way to send lives to friends. It redraws with the item counters.
#include <tuple>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "flow/popups/EconomyPopups.h"
#include "flow/popups/Popup.h"
#include "kit/profile/SecuredInt.h"

// The popup that sends lives to friends; refused while the game has no template for it.
inline constexpr char kSendLifePopup[] = "Popups/PopupSendLife";
using ISendLifePopup = PopupEntry<kSendLifePopup>;

class PopupLifeMenu : public Popup, public ILifeMenuPopup {
 public:
  engine::Ref<engine::Button> btnClose, btnSendLife, btnFullLife;
  engine::Ref<engine::UIRect> tfToastPosition;
  engine::Ref<engine::Label> number, txtLifeTime, txtRefill;
  std::vector<engine::Ref<engine::GameObject>> liveObject;  // 0: the count, 1: the unlimited countdown
  engine::Ref<engine::GameObject> objCoin;

  static auto Fields() {
    using engine::Field;
    using P = PopupLifeMenu;
    return std::tuple_cat(Popup::Fields(),
                          std::tuple{Field("btnClose", &P::btnClose), Field("btnSendLife", &P::btnSendLife),
                                     Field("btnFullLife", &P::btnFullLife),
                                     Field("tfToastPosition", &P::tfToastPosition), Field("number", &P::number),
                                     Field("txtLifeTime", &P::txtLifeTime), Field("txtRefill", &P::txtRefill),
                                     Field("liveObject", &P::liveObject), Field("objCoin", &P::objCoin)});
  }

  SecuredInt goldRefill{0};

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Refresh();
  void OnRefill();
  void OnSendLife();
  void OnCloseButton();

 private:
  int refreshListener_ = -1;
};
