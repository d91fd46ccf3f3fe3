#pragma once
// A button that starts a level session from the selected level design, unless a panel clip is
// playing (GameState::uiAnimation above 0).
#include "engine/GameObject.h"

class StartLevelButton : public engine::Component {
 public:
  void OnClick();
  void Start() override;
};
