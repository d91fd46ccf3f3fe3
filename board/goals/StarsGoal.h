#pragma once
// The default goal: reach the level's third star score. Its counter shows the stars still
// missing and refreshes whenever a star is reached.
#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"

class StarsGoal : public ILevelGoal {
 public:
  engine::Ref<TargetCounter> counter;

  static auto Fields() { return std::tuple{engine::Field("counter", &StarsGoal::counter)}; }

  bool IsComplete() override;
  bool IsFailed() override { return false; }
  Event<>* GetControlEvent() override;
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, LevelDesign* design, LevelGoalInfo* info,
                                                 PreviewType type) override;
  void ShowValue(TargetCounter* shown) override;
  int GetAssess(Slot* /*slot*/) override { return 0; }
  void Serialize(pugi::xml_node /*xml*/) override {}
  void Deserialize(pugi::xml_node /*xml*/, LevelGoalInfo* /*info*/) override {}
};
