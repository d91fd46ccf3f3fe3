#pragma once
// The base of the popups that hand the player a reward: a get-reward button that runs the
// popup's own OnClick, a close button, and an optional skeleton that plays its opening
// (`animStart2`, then `animStart`), then `animIdle` looping, and `animEnd` when the popup closes.
#include <string>
#include <tuple>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "flow/popups/Popup.h"

class BasePopupReward : public Popup {
 public:
  engine::Ref<engine::Button> btnGetReward, btnClose;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::string animStart, animStart2, animIdle, animEnd;

  static auto Fields() {
    using engine::Field;
    using P = BasePopupReward;
    return std::tuple_cat(Popup::Fields(),
                          std::tuple{Field("btnGetReward", &P::btnGetReward), Field("btnClose", &P::btnClose),
                                     Field("skeleton", &P::skeleton), Field("animStart", &P::animStart),
                                     Field("animStart2", &P::animStart2), Field("animIdle", &P::animIdle),
                                     Field("animEnd", &P::animEnd)});
  }

  void Start() override;
  // The get-reward button: plays the button sound; every reward popup adds its own work.
  virtual void OnClick();
  // The close button: closes the popup while the button is interactable.
  virtual void OnClickClose();
};
