#pragma once
// Collect a number of one content, or clear the board of it. TransformStoneCollectionGoal is the
// same goal for the transform stone whose look is drawn at the start of the level.
//
// A piece counts when it is about to be destroyed and its item identifier is the target's, while
// the goal's counter shows it is still wanted.
#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "engine/Object.h"

class ISlotContent;

class CollectionGoal : public ILevelGoal, public IDeepLevelGoal {
 public:
  // The counter template.
  engine::Ref<TargetCounter> counter;
  // The flying icon template.
  engine::Ref<ILiveContent> collectionEffect;
  // The content to collect (a template of the registry).
  engine::Ref<ISlotContent> target;
  // Clear every target from the board instead of collecting "count" of them.
  bool toDestroyAllTargets = false;
  int count = 0;
  // An animated icon the effect carries instead of the piece's look.
  engine::Ref<engine::GameObject> animatedIcon;
  // The live counter.
  engine::Ref<TargetCounter> _counter;

  static auto Fields() {
    return std::tuple{engine::Field("counter", &CollectionGoal::counter),
                      engine::Field("collectionEffect", &CollectionGoal::collectionEffect),
                      engine::Field("target", &CollectionGoal::target),
                      engine::Field("toDestroyAllTargets", &CollectionGoal::toDestroyAllTargets),
                      engine::Field("animatedIcon", &CollectionGoal::animatedIcon)};
  }

  void SetInfo(LevelGoalInfo* info, SessionInfo* session) override;
  bool IsComplete() override;
  bool IsFailed() override { return false; }
  Event<>* GetControlEvent() override { return nullptr; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, LevelDesign* design, LevelGoalInfo* info,
                                                 PreviewType type) override;
  void ShowValue(TargetCounter* counter) override;
  // 10 for every target in the slot, plus the reward of destroying the slot's content.
  int GetAssess(Slot* slot) override;
  DeepLevelDirection GetDirection() override { return DeepLevelDirection::Down; }
  int ChangeDeepIndex() override;
  void Serialize(pugi::xml_node xml) override;
  void Deserialize(pugi::xml_node xml, LevelGoalInfo* info) override;

  // The live contents of a template that are not being destroyed.
  static std::vector<ISlotContent*> RemainingOf(const ISlotContent* templ);
  // How far a deep level's window moves for the remaining contents of a template: 0 while one is
  // in the window, else up to two rows below the highest of them.
  static int DeepIndexChangeFor(const ISlotContent* templ);
  // 10 for every content of the template in the slot, plus the slot's destroy reward.
  static int AssessFor(const ISlotContent* templ, Slot* slot);

 protected:
  void OnPrepareToDestroy(ISlotContent* content);
};

class TransformStoneCollectionGoal : public CollectionGoal {
 public:
  // The look (0 to 3) of the stone this level collects; shared with the stones.
  static inline int targetTransform = 0;

  void SetInfo(LevelGoalInfo* info, SessionInfo* session) override;
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
};
