#pragma once
// One start-booster tile of the start-booster popup: locked below its unlock level (with the
// level to reach), else the count the player owns, a plus badge when none, and a tick while it is
// chosen for the coming level.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "kit/values/ItemID.h"

class BoosterStart : public engine::Component {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  engine::Ref<engine::Button> btnBooster;
  engine::Ref<engine::Label> txtLevelUnlock, txtTotalBooster;
  engine::Ref<engine::GameObject> objLock, objUnlock;
  bool isSelected = false;
  ItemID idItem = ItemID::RocketStartBooster;
  std::string keyUnlock;
  // [0] owned and not chosen, [1] none owned or chosen.
  std::vector<std::string> spriteValue;
  engine::Ref<engine::Image> imgValue;
  // [0] not chosen, [1] chosen.
  engine::Ref<engine::Image> imgSelected;
  std::vector<std::string> spriteSelected;
  engine::Ref<engine::GameObject> objTick, objCong, objValue;
  bool isSpinePlaying = false;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("skeleton", &BoosterStart::skeleton),
                      Field("btnBooster", &BoosterStart::btnBooster),
                      Field("txtLevelUnlock", &BoosterStart::txtLevelUnlock),
                      Field("txtTotalBooster", &BoosterStart::txtTotalBooster),
                      Field("objLock", &BoosterStart::objLock),
                      Field("objUnlock", &BoosterStart::objUnlock),
                      Field("idItem", &BoosterStart::idItem),
                      Field("keyUnlock", &BoosterStart::keyUnlock),
                      Field("spriteValue", &BoosterStart::spriteValue),
                      Field("imgValue", &BoosterStart::imgValue),
                      Field("imgSelected", &BoosterStart::imgSelected),
                      Field("spriteSelected", &BoosterStart::spriteSelected),
                      Field("objTick", &BoosterStart::objTick),
                      Field("objCong", &BoosterStart::objCong),
                      Field("objValue", &BoosterStart::objValue)};
  }

  bool isLock() const { return isLock_; }
  int UnlockLevel() const;
  // Redraws the tile from the player's level and `value`, the player's count of its item.
  void ShowUIStateBooster(int value);

 private:
  bool isLock_ = false;
};
