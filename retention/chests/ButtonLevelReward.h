#pragma once
// The level-reward chest's menu button. While a chest is claimable it names the level of the
// oldest one ("Lv.10") and a tap opens the level-reward popup; otherwise it names the next level
// that carries a chest with a bar of the way there, and a tap opens the guide.
#include <string>
#include <tuple>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class ButtonLevelReward : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::string animActive = "active", animIdle = "idle";
  engine::Ref<engine::Image> imgProgress;
  engine::Ref<engine::Label> txtLevelReward, txtLevelChest;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> objActive;  // shown while a chest is claimable

  static auto Fields() {
    using engine::Field;
    using B = ButtonLevelReward;
    return std::tuple{Field("skeleton", &B::skeleton),
                      Field("animActive", &B::animActive),
                      Field("animIdle", &B::animIdle),
                      Field("imgProgress", &B::imgProgress),
                      Field("txtLevelReward", &B::txtLevelReward),
                      Field("txtLevelChest", &B::txtLevelChest),
                      Field("button", &B::button),
                      Field("objActive", &B::objActive)};
  }

  void Start() override;
  // Redraws the button from the chests' states.
  void OnReset();
  // The menu's chest button: the popup of the oldest claimable chest, else the guide.
  void OnClick();
};
