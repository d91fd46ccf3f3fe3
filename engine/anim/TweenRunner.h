#pragma once
// Steps the tweens once per frame. One runner exists while tweens are used: it is made on first
// use on its own object, kept across scenes; when it is destroyed (the world is cleared) every
// tween goes with it.
#include "engine/GameObject.h"

namespace engine {

class TweenRunner : public Component {
 public:
  // The runner, made when there is none.
  static TweenRunner* Ensure();
  void Update() override;
  void OnDestroy() override;
};

}  // namespace engine
