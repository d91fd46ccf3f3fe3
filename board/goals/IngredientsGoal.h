#pragma once
// Bring a number of ingredients down and off the board: an ingredient counts when it is gone.
#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "kit/values/ItemID.h"

class IngredientsGoal : public ILevelGoal {
 public:
  // The ingredient this goal counts.
  ItemID collectionObjectID = ItemID::None;
  int targetCount = 0;
  int activeCount = 0;
  engine::Ref<TargetCounter> counter;
  engine::Ref<ILiveContent> collectionEffect;
  engine::Ref<TargetCounter> _counter;

  static auto Fields() {
    return std::tuple{engine::Field("collectionObjectID", &IngredientsGoal::collectionObjectID),
                      engine::Field("counter", &IngredientsGoal::counter),
                      engine::Field("collectionEffect", &IngredientsGoal::collectionEffect)};
  }

  void SetInfo(LevelGoalInfo* info, SessionInfo* session) override;
  bool IsComplete() override { return targetCount < 1; }
  bool IsFailed() override { return false; }
  Event<>* GetControlEvent() override { return nullptr; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, LevelDesign* design, LevelGoalInfo* info,
                                                 PreviewType type) override;
  void ShowValue(TargetCounter* shown) override { ShowCount(shown, targetCount); }
  // The ingredients standing above the slot in its column, at most SessionInfo::maxBonus.
  int GetAssess(Slot* slot) override;
  void Serialize(pugi::xml_node xml) override { xml.append_attribute("target") = targetCount; }
  void Deserialize(pugi::xml_node xml, LevelGoalInfo* info) override;

 private:
  void OnDestroyed(ISlotContent* content);
};
