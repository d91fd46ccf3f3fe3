/*
 * Derives its progress from the current session's score and design and stores none itself. The
 * project's star event is handed out as the control event.
 */
#include "board/goals/StarsGoal.h"

#include "board/design/LevelDesign.h"
#include "board/session/SessionInfo.h"
#include "kit/content/Project.h"

bool StarsGoal::IsComplete() {
  const auto& session = SessionInfo::current;
  // A score equal to the threshold is enough; without a session or a design the goal is unmet.
  return session && session->design() && session->Score() >= session->design()->thirdStarScore;
}

Event<>* StarsGoal::GetControlEvent() { return &Project::onReachedTheStar; }

std::vector<TargetCounter*> StarsGoal::GetCurrentCounters(SessionInfo* /*session*/) {
  TargetCounter* made = MakeCounter(counter.get());
  if (!made) return {};
  return {made};
}

std::vector<TargetCounter*> StarsGoal::GetPreviewCounters(ILevelGoal* goal, LevelDesign* /*design*/,
                                                          LevelGoalInfo* /*info*/, PreviewType type) {
  return PreviewCounter(counter.get(), goal, "3", type);
}

void StarsGoal::ShowValue(TargetCounter* shown) {
  if (!shown) return;
  const auto& session = SessionInfo::current;
  // Completion is tested first. During play one star of three shows "2"; outside play the full "3"
  // stands.
  if (IsComplete()) shown->Complete();
  else if (session && session->isPlaying) shown->ShowValue(std::to_string(3 - session->GetStarCount()));
  else shown->ShowValue("3");
}
