#pragma once
// The short notice label of a scene: the game manager shows localised notices with it. Its show
// animation reports its end with the clip event "OnComplete", which puts the toast away.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"

class Toast : public engine::Component, public engine::AnimationEventReceiver {
 public:
  engine::Ref<engine::UIRect> tfToast;
  engine::Ref<engine::Label> txtToast;
  engine::Ref<engine::Animator> animToast;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("tfToast", &Toast::tfToast), Field("txtToast", &Toast::txtToast),
                      Field("animToast", &Toast::animToast)};
  }

  void Start() override;
  // Shows a text at the height of `position` (centred across): the show animation starts over.
  void OnShowToast(const std::string& text, engine::Vector3 position);
  // The end of the show animation: the label goes back to the centre, empty, and holds still.
  void OnComplete();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
