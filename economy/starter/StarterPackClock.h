#pragma once
// Kept on the game manager's object for the run: once a frame, while the profile store is open,
// the running starter-pack offer's countdown advances. The run's offer manager goes with it.
#include "engine/GameObject.h"

class StarterPackClock : public engine::Component {
 public:
  void LateUpdate() override;
  void OnDestroy() override;
};
