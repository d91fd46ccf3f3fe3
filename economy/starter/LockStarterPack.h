#pragma once
// A menu object shown only while a starter-pack offer is ready to show: it hides itself when it
// starts without one, and when a pack is bought.
#include "engine/GameObject.h"

class LockStarterPack : public engine::Component {
 public:
  void Start() override;
};
