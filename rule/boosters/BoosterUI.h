#pragma once
// The accept/cancel bar shown around every multiple-use booster's run. It slides in and out on
// real time, whatever the game-wide time scale.
#include <string>
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Button.h"

class BoosterUI : public engine::Component {
 public:
  static inline engine::Ref<BoosterUI> main;

  engine::Ref<engine::Button> cancel;
  engine::Ref<engine::Button> accept;
  engine::Ref<engine::Animation> anim;

  static auto Fields() {
    return std::tuple{engine::Field("cancel", &BoosterUI::cancel), engine::Field("accept", &BoosterUI::accept)};
  }

  void Awake() override;
  engine::Routine Show();
  engine::Routine Hide();
  engine::Routine Play(std::string clip);
  void Accept();
  void Cancel();
};
