#pragma once
// The goal panel of the level screen: one counter per goal of the running level, each put into
// one of the panel's holder nodes. The rule shows it when the level begins, hides it at the end
// and refreshes the counters at every wait. TargetPanel and TargetPanelPreview show the same
// counters elsewhere: a preview draws them from the selected level's design alone (or from the
// live goals), each goal kind once.
#include <tuple>
#include <vector>

#include "board/goals/ILevelGoal.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/UIRect.h"
#include "kit/content/AssistantBase.h"

class TargetCounter;

class TargetPanelAssistant : public AssistantBase<TargetPanelAssistant> {
 public:
  // One holder node per counter position; a level with more counters gets more holders, made
  // like the last one.
  std::vector<engine::Ref<engine::Transform>> tfTarget;
  // The goal row: with it the shown holders stand side by side across its width, each counter
  // shrunk as far as the row needs (never grown), so that every goal the design limits allow
  // stays in the row.
  engine::Ref<engine::UIRect> row;
  // The counters of the current level.
  std::vector<engine::Ref<TargetCounter>> counters;

  static auto Fields() {
    return std::tuple{engine::Field("tfTarget", &TargetPanelAssistant::tfTarget),
                      engine::Field("row", &TargetPanelAssistant::row)};
  }

  void Show();
  // Deactivates every holder and destroys the counters in them.
  void Hide();
  // Every goal's counters, subscribed to their goal and showing their starting values.
  virtual std::vector<TargetCounter*> EmitCounters();
  void ShowCounter(const std::vector<TargetCounter*>& shown);
  // The scale of a counter when `count` of them share the row (1 without a row).
  float CounterScale(int count) const;
  void ForceUpdateCounters();

  // A counter starts (TargetCounter::OnStart).
  static void OnStart(TargetCounter* counter);
};

// A panel that fills itself with counters when it is enabled; the base has none.
class TargetPanel : public engine::Component {
 public:
  void OnEnable() override;
  virtual std::vector<TargetCounter*> EmitCounters() { return {}; }
};

class TargetPanelPreview : public TargetPanel {
 public:
  PreviewType type = PreviewType::Target;

  // "type" names the component in a template, so the setting is "previewType".
  static auto Fields() { return std::tuple{engine::Field("previewType", &TargetPanelPreview::type)}; }

  std::vector<TargetCounter*> EmitCounters() override;
};
