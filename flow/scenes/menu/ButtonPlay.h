#pragma once
// The menu's animated Play button: its intro (skin by the win-streak level) shows the level label
// at the skeleton's "level" event and lets touches through once it ends; a click plays its click
// animation.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"

class ButtonPlay : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeletonBtnStart;
  engine::Ref<engine::Button> button;
  std::string animClick = "click", animIdle = "idle", animStart = "start";
  std::vector<std::string> skinBtnPlay;  // by win-streak level + 1 (levels -1 to 2)
  engine::Ref<engine::GameObject> txtLevel;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("skeletonBtnStart", &ButtonPlay::skeletonBtnStart),
                      Field("button", &ButtonPlay::button),
                      Field("animClick", &ButtonPlay::animClick),
                      Field("animIdle", &ButtonPlay::animIdle),
                      Field("animStart", &ButtonPlay::animStart),
                      Field("skinBtnPlay", &ButtonPlay::skinBtnPlay),
                      Field("txtLevel", &ButtonPlay::txtLevel)};
  }

  std::function<void()> awakeCallback;

  void Start() override;
  void AwakeAnim(std::function<void()> callback);
  void OnClick();
  // The skin of a win-streak level (-1 when off).
  std::string SkinFor(int streakLevel) const;
};
