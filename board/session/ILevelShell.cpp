#include "board/session/ILevelShell.h"

#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "board/session/SessionInfo.h"
#include "board/view/UIFocus.h"
#include "engine/GameObject.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"

engine::Routine ILevelFlow::StoryPicShow() { co_return; }

// The goal panel while the game scene has none: the goals' counters are made and kept up to
// date, so the goals that count only into a live counter go on counting.
void ILevelShell::ShowTargetPanel() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session) return;
  for (ILevelGoal* goal : session->GetGoals()) {
    // Each counter is subscribed before the forced update below, so that update reaches the new
    // counters too.
    for (TargetCounter* counter : goal->GetCurrentCounters(session)) goal->SubsribeToUpdate(counter);
    goal->ForceUpdateCounters();
  }
}

void ILevelShell::HideTargetPanel() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session) return;
  // A counter already gone reads as null and is skipped; the goal's list itself is not emptied
  // here.
  for (ILevelGoal* goal : session->GetGoals())
    for (auto& counter : goal->counters)
      if (TargetCounter* c = counter.get()) engine::GameObject::Destroy(c->gameObject());
}

void ILevelShell::ForceUpdateCounters() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session) return;
  for (ILevelGoal* goal : session->GetGoals()) goal->ForceUpdateCounters();
}

void ILevelShell::ReportStoryMode(const StoryModeReport& r) {
  FirebaseAnalyticsManager::instance().storyMode(r.level, r.usedMoveVrome, r.usedMoveTazlet, r.score, r.status,
                                                 r.firstWinCount, r.winstreakBoosters, r.vromePlayTime,
                                                 r.tazletPlayTime);
}

void ILevelShell::ReportLevelUp(const std::string& level) { FirebaseAnalyticsManager::instance().level_up(level); }

void ILevelShell::HideTransparentBlock() {
  if (UIFocus* focus = UIFocus::main()) UIFocus::ActivePanel(focus->transparentCanvasBlock.get(), false);
}

void ILevelShell::UIFocusInit() {
  if (UIFocus* focus = UIFocus::main()) focus->Init();
}
