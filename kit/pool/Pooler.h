#pragma once
// Base of the views the pools hand out and take back. Whenever its object is deactivated (by
// Hide or otherwise) `hideAction` runs when set; the pool manager sets it to park the view again.
#include <functional>

#include "engine/GameObject.h"

class Pooler : public engine::Component {
 public:
  std::function<void()> hideAction;

  virtual void Show();
  virtual void Hide();
  // Runs `action` after the current hide action (as adding a handler to it does).
  void AddHideAction(std::function<void()> action);

  void OnDisable() override;
};
