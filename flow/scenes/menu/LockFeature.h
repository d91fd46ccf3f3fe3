#pragma once
// The lock of a menu feature: at creation it works out whether the feature of its key (a row of
// the unlock table) is still locked for the player's level, shows the locked or the open look
// (sprite mode: the image takes sprite 0 locked, 1 open; show/hide mode: its own object shows
// while open, or `objTarget` while locked) and, in show/hide mode with a clip player, plays the
// clip "Unlock" with its sound the first time the feature is found open on this device
// (preference "first.unlock." + key). The static count of unlock clips running or waiting lets
// the menu's other arrival animations wait for them. The looks and the clip are decided once, at
// creation; the buttons' question whether the feature is locked reads the player's level of now.
#include <string>
#include <tuple>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"

class LockFeature : public engine::Component {
 public:
  static constexpr const char* kFirstUnlockPrefix = "first.unlock.";

  std::string KeyDataUnlockFeature;  // empty: the component does nothing
  std::vector<std::string> sprites;  // sprite mode: 0 locked, 1 open
  engine::Ref<engine::Image> image;
  bool isDisActive = false;  // false: sprite mode; true: show/hide mode
  engine::Ref<engine::GameObject> objTarget;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::Transform> targetFxPoint;

  static auto Fields() {
    using engine::Field;
    using L = LockFeature;
    return std::tuple{Field("KeyDataUnlockFeature", &L::KeyDataUnlockFeature),
                      Field("sprites", &L::sprites),
                      Field("image", &L::image),
                      Field("isDisActive", &L::isDisActive),
                      Field("objTarget", &L::objTarget),
                      Field("anim", &L::anim),
                      Field("targetFxPoint", &L::targetFxPoint)};
  }

  // Unlock clips running or waiting to run, over every lock.
  static inline int firstOpenCount = 0;

  // The unlock level and the lock state for the player's level of now.
  int LevelUnLock();
  bool isLock();
  // This lock holds one count of firstOpenCount.
  bool firsCountUp() const { return firsCountUp_; }

  void Awake() override;
  void OnDisable() override;

 private:
  void Evaluate();
  engine::Routine UnlockRoutine();
  bool isLock_ = false;
  int levelUnLock_ = 1;
  bool firsCountUp_ = false;
};
