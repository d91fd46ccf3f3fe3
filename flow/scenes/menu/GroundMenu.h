#pragma once
// The ground picture of one menu map, with its clips "Show", "Idle" and "Hide".
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"

class GroundMenu : public engine::Component {
 public:
  enum class EAnim { Show = 0, Idle = 1, Hide = 2 };
  engine::Ref<engine::Animator> animation;

  static auto Fields() { return std::tuple{engine::Field("animation", &GroundMenu::animation)}; }

  void PlayAnim(EAnim e);
  bool IsPlaying() const { return animation.IsPresent() && animation->isPlaying(); }
};
