#pragma once
// The lucky spin ("Popups/PopupSpin"): a wheel of six sectors. Once a day the spin is free; after
// that each spin is paid by a rewarded video, and every second video spin is followed by a
// cool-down (SpinProfile). The prize is drawn by weight (SpinData), the wheel turns its rounds
// and stops inside the drawn sector, and the prize is paid together with the spin's use
// (RewardClaim), then shown in the reward-claim popup. The popup cannot close while the wheel
// turns, nor spin again until the reward popup has closed.
#include <tuple>
#include <vector>

#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "flow/popups/Popup.h"
#include "flow/popups/RetentionPopups.h"
#include "kit/values/ItemID.h"
#include "retention/rewards/RewardClaim.h"

// One sector's view: the prize's icon and "x" with its amount.
class SpinUI : public engine::Component {
 public:
  engine::Ref<engine::Image> imgItem;
  engine::Ref<engine::Label> txtValue;
  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("imgItem", &SpinUI::imgItem), Field("txtValue", &SpinUI::txtValue)};
  }
};

class PopupSpin : public Popup, public ISpinPopup {
 public:
  engine::Ref<engine::Transform> tfSpin;
  std::vector<engine::Ref<SpinUI>> spinUIs;
  engine::Ref<engine::GameObject> fx;
  engine::Ref<engine::Label> txtSpin;
  engine::Ref<engine::GameObject> imgVideo;
  engine::Ref<engine::Button> btnSpin, btnClose;

  static auto Fields() {
    using engine::Field;
    using P = PopupSpin;
    return std::tuple_cat(Popup::Fields(),
                          std::tuple{Field("tfSpin", &P::tfSpin), Field("spinUIs", &P::spinUIs), Field("fx", &P::fx),
                                     Field("txtSpin", &P::txtSpin), Field("imgVideo", &P::imgVideo),
                                     Field("btnSpin", &P::btnSpin), Field("btnClose", &P::btnClose)});
  }

  void Start() override;
  void Update() override;

  void CheckSpin();
  void Run();
  bool isRunning() const { return _isRunning; }
  bool isClamp() const { return _isClamp; }
  bool isCoolDown() const { return _isCoolDown; }
  // Pays the prize and uses the spin (the free one, else one video spin), in one commit.
  static bool Pay(ItemID id, int value);
  // "mm:ss" of the seconds of cool-down left.
  static std::string CoolDownText(int seconds);

 private:
  static RewardClaim Claim(ItemID id, int value);
  void OnSpin();
  void SpinDone();
  engine::Routine Turn(float from, float to);

  bool _isRunning = false, _isClamp = false, _isCoolDown = false;
  float _euler = 0, _idleEuler = 0, _idleTime = 0;
};
