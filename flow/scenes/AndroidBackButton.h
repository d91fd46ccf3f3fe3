#pragma once
// Marks the button the back key stands for on a screen; it has no behaviour of its own.
#include <tuple>

#include "engine/Fields.h"
#include "engine/ui/Button.h"

class AndroidBackButton : public engine::Component {
 public:
  engine::Ref<engine::Button> button;
  static auto Fields() { return std::tuple{engine::Field("button", &AndroidBackButton::button)}; }
};
