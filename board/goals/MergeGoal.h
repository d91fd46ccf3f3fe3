/*
 * Holds a goal's state as a remainder that runs down to zero. The serialized fields are the
 * templates and the effect, while the count and the live widget are filled in for a session.
 * SetInfo has to load the count before completion is asked, because a fresh goal stands at 0 and
 * already reads as met.
 */
#pragma once
// Collect a number of contents of any of several kinds (matched by template).
#include <vector>

#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "engine/Object.h"

class ISlotContent;

class MergeGoal : public ILevelGoal, public IDeepLevelGoal {
 public:
  engine::Ref<TargetCounter> counter;
  engine::Ref<ILiveContent> collectionEffect;
  // Each entry can count a content, but the first one alone steers GetAssess and ChangeDeepIndex,
  // so the order matters.
  std::vector<engine::Ref<ISlotContent>> targets;
  // What is still wanted, not what has been collected; Serialize writes this remainder.
  int count = 0;
  engine::Ref<TargetCounter> _counter;

  static auto Fields() {
    return std::tuple{engine::Field("counter", &MergeGoal::counter),
                      engine::Field("collectionEffect", &MergeGoal::collectionEffect),
                      engine::Field("targets", &MergeGoal::targets)};
  }

  void SetInfo(LevelGoalInfo* info, SessionInfo* session) override;
  bool IsComplete() override { return count < 1; }
  bool IsFailed() override { return false; }
  Event<>* GetControlEvent() override { return nullptr; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, LevelDesign* design, LevelGoalInfo* info,
                                                 PreviewType type) override;
  void ShowValue(TargetCounter* shown) override { ShowCount(shown, count); }
  int GetAssess(Slot* slot) override;
  DeepLevelDirection GetDirection() override { return DeepLevelDirection::Down; }
  int ChangeDeepIndex() override;
  void Serialize(pugi::xml_node xml) override { xml.append_attribute("count") = count; }
  void Deserialize(pugi::xml_node xml, LevelGoalInfo* info) override;

 private:
  void OnPrepareToDestroy(ISlotContent* content);
  const ISlotContent* FirstTarget() const;
};
