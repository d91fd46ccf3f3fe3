#pragma once
// The lock of a menu feature button: locked while the player's level is below the feature's
// unlock level (the unlock table, by key).
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"

class LockFeature : public engine::Component {
 public:
  std::string feature;                      // key of the unlock table ("Spin", "Piggy_Bank", ...)
  engine::Ref<engine::GameObject> objLock;  // the padlock shown while locked

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("feature", &LockFeature::feature), Field("objLock", &LockFeature::objLock)};
  }

  static inline int firstOpenCount = 0;

  int LevelUnLock() const;
  bool isLock() const;
  void Start() override;
};
