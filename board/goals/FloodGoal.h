#pragma once
// A rising liquid: collecting life buoys raises it by a row; the goal is met when it fills the
// field. Below the surface chips fall up, above it down, and the two rows at the surface hold
// still.
#include "board/contents/ContentInterfaces.h"
#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class ISlotContent;

class FloodGoal : public ILevelGoal, public IDeepLevelGoal, public ISounded {
 public:
  engine::Ref<TargetCounter> counter;
  // The life buoy chip this goal counts.
  engine::Ref<ISlotContent> sodaChip;
  engine::Ref<ILiveContent> collectionEffect;
  // The liquid surface.
  engine::Ref<engine::Transform> sodaLevel;
  // The liquid level in rows.
  int count = 0;
  engine::Ref<TargetCounter> _counter;

  static auto Fields() {
    return std::tuple{engine::Field("counter", &FloodGoal::counter), engine::Field("sodaChip", &FloodGoal::sodaChip),
                      engine::Field("collectionEffect", &FloodGoal::collectionEffect),
                      engine::Field("sodaLevel", &FloodGoal::sodaLevel)};
  }

  void SetInfo(LevelGoalInfo* info, SessionInfo* session) override;
  bool IsComplete() override;
  bool IsFailed() override { return false; }
  Event<>* GetControlEvent() override { return nullptr; }
  std::vector<TargetCounter*> GetCurrentCounters(SessionInfo* session) override;
  std::vector<TargetCounter*> GetPreviewCounters(ILevelGoal* goal, LevelDesign* design, LevelGoalInfo* info,
                                                 PreviewType type) override;
  // The rows still to fill.
  void ShowValue(TargetCounter* shown) override;
  int GetAssess(Slot* /*slot*/) override { return 0; }
  DeepLevelDirection GetDirection() override { return DeepLevelDirection::Up; }
  int ChangeDeepIndex() override;
  void Serialize(pugi::xml_node xml) override { xml.append_attribute("count") = count; }
  void Deserialize(pugi::xml_node xml, LevelGoalInfo* info) override;
  std::vector<std::string> GetSoundNames() override { return {}; }

  // The falling directions of every slot for the level `count`.
  void ApplyLevel();

 private:
  void OnPrepareToDestroy(ISlotContent* content);
  // Shows the surface and keeps it moving towards the level.
  engine::Routine Surface();
  int FieldHeight() const;
};
