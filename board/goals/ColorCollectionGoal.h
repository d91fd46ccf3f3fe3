#pragma once
// Collect chips by colour: "count" colours, the i-th wanting "count_i" chips of design colour i,
// which the session's colour mask turns into the colour of this attempt.
#include "board/contents/ItemColor.h"
#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "board/slots/BoardMap.h"

class ColorCollectionGoal : public ILevelGoal {
 public:
  // The counter template (a colour counter).
  engine::Ref<TargetCounterColor> counter;
  engine::Ref<ILiveContent> collectionEffect;
  // Colour -> chips still wanted, in the order of the design's colours.
  BoardMap<ItemColor, int> colorTarget;
  // Colour -> its live counter.
  BoardMap<ItemColor, engine::Ref<TargetCounterColor>> colorCounters;

  static auto Fields() {
    return std::tuple{engine::Field("counter", &ColorCollectionGoal::counter),
                      engine::Field("collectionEffect", &ColorCollectionGoal::collectionEffect)};
  }

  void SetInfo(LevelGoalInfo* info, SessionInfo* session) override;
  bool IsComplete() override;
  bool IsFailed() override { return false; }
  Event<>* GetControlEvent() override { return nullptr; }
  // One colour counter per wanted colour.
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, LevelDesign* design, LevelGoalInfo* info,
                                                 PreviewType type) override;
  void ShowValue(TargetCounter* shown) override;
  // The destroy reward of the slot's content while its colour is still wanted.
  int GetAssess(Slot* slot) override;
  // Attribute "count": the remaining counts joined by ",".
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, LevelGoalInfo* info) override;

 private:
  void OnPrepareToDestroy(ISlotContent* content);
};
