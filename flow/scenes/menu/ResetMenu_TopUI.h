#pragma once
#include "engine/GameObject.h"

// The top bar on very tall screens (width / height of 0.5 or less) is drawn at 0.9 of its size.
class ResetMenu_TopUI : public engine::Component {
 public:
  void Start() override;
};
