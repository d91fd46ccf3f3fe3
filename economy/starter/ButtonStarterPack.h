#pragma once
// The menu's starter-pack button: it starts the run's offers when the menu starts, shows the
// running offer's time left and opens "Popups/PopupStarterPack" for it.
#include <tuple>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class ButtonStarterPack : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Label> txtTime;

  static auto Fields() {
    using engine::Field;
    return std::tuple{Field("button", &ButtonStarterPack::button), Field("txtTime", &ButtonStarterPack::txtTime)};
  }

  void Awake() override;
  void Update() override;
  void OnClick();
};
