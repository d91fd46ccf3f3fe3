#pragma once
// The click sound of a button: "UIButton" on every click.
#include "engine/GameObject.h"

class ButtonSound : public engine::Component {
 public:
  void Start() override;
};
