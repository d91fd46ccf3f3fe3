#pragma once
// The goal panel of the level screen: one counter per goal of the running level, each put into
// one of the panel's holder nodes. The rule shows it when the level begins, hides it at the end
// and refreshes the counters at every wait.
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "kit/AssistantBase.h"

class TargetCounter;

class TargetPanelAssistant : public AssistantBase<TargetPanelAssistant> {
 public:
  // One holder node per counter position.
  std::vector<engine::Ref<engine::Transform>> tfTarget;
  // The counters of the current level.
  std::vector<engine::Ref<TargetCounter>> counters;

  static auto Fields() { return std::tuple{engine::Field("tfTarget", &TargetPanelAssistant::tfTarget)}; }

  void Show();
  // Deactivates every holder and destroys the counters in them.
  void Hide();
  // Every goal's counters, subscribed to their goal and showing their starting values.
  virtual std::vector<TargetCounter*> EmitCounters();
  void ShowCounter(const std::vector<TargetCounter*>& shown);
  void ForceUpdateCounters();

  // A counter starts: label, tick and landing node hidden, then label and node shown, the node
  // popping in from zero to 1.4 times its scale and back.
  static void OnStart(TargetCounter* counter);
};
