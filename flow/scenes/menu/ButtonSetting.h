#pragma once
// The settings button's pressed look: shown while the pointer holds the button down.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

class ButtonSetting : public engine::Component {
 public:
  engine::Ref<engine::GameObject> btnClick;
  static auto Fields() { return std::tuple{engine::Field("btnClick", &ButtonSetting::btnClick)}; }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::Button> btn;
};
