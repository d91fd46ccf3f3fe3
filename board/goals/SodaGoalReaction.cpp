/*
 * Finds the level's flood goal and, when no active content equals its chip, asks the field
 * assistant for two more. Both IsSuitable and React look the goal up afresh, so React ends quietly
 * if it is gone by then.
 */
#include "board/goals/SodaGoalReaction.h"

#include <typeinfo>

#include "board/contents/ISlotContent.h"
#include "board/goals/FloodGoal.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "engine/Log.h"

FloodGoal* SodaGoalReaction::Goal() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session) return nullptr;
  for (ILevelGoal* goal : session->GetGoals())
    if (typeid(*goal) == typeid(FloodGoal)) return static_cast<FloodGoal*>(goal);
  return nullptr;
}

bool SodaGoalReaction::IsSuitable() { return Goal() != nullptr; }

engine::Routine SodaGoalReaction::React() {
  FloodGoal* goal = Goal();
  // The life buoy is the flood goal's chip.
  ISlotContent* buoy = goal ? goal->sodaChip.get() : nullptr;
  if (!buoy || !FieldAssistant::HasMain()) co_return;
  // One active buoy is enough to stop; an inactive one does not count.
  const bool inWindow = ILiveContent::Contains<ISlotContent>(
      [buoy](ISlotContent* c) { return c->EqualContent(buoy) && c->isActiveContent(); });
  if (inWindow) co_return;
  for (int i = 0; i < 2; ++i) {
    // The null slot makes Add draw a free one at random.
    if (!FieldAssistant::main()->Add(buoy, static_cast<Slot*>(nullptr), ItemColor::Unknown, false))
      engine::Log::Info("SodaGoalReaction: no free slot for a life buoy");
    co_await engine::Seconds(0.2);
  }
}
