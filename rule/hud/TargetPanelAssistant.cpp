#include "rule/hud/TargetPanelAssistant.h"

#include <algorithm>

#include "board/design/LevelDesign.h"
#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "kit/content/Content.h"

void TargetPanelAssistant::Show() {
  Hide();
  std::vector<TargetCounter*> made = EmitCounters();
  counters.assign(made.begin(), made.end());
  ShowCounter(made);
}

void TargetPanelAssistant::Hide() {
  for (auto& holder : tfTarget) {
    engine::Transform* t = holder.get();
    if (!t) continue;
    t->gameObject()->SetActive(false);
    const std::vector<engine::Transform*> kids = t->children();
    for (engine::Transform* child : kids) engine::GameObject::Destroy(child->gameObject());
  }
  counters.clear();
}

std::vector<TargetCounter*> TargetPanelAssistant::EmitCounters() {
  std::vector<TargetCounter*> out;
  SessionInfo* session = SessionInfo::current.get();
  if (!session) return out;
  for (ILevelGoal* goal : session->GetGoals()) {
    for (TargetCounter* counter : goal->GetCurrentCounters(session)) {
      goal->SubsribeToUpdate(counter);
      out.push_back(counter);
    }
    goal->ForceUpdateCounters();
  }
  return out;
}

void TargetPanelAssistant::ShowCounter(const std::vector<TargetCounter*>& shown) {
  TargetCounter::allTargetCount = int(shown.size());
  TargetCounter::completedTarget = 0;
  for (size_t i = 0; i < tfTarget.size() && i < shown.size(); ++i)
    if (engine::Transform* t = tfTarget[i].get()) t->gameObject()->SetActive(true);
  for (size_t i = 0; i < shown.size(); ++i) {
    TargetCounter* c = shown[i];
    if (!c) continue;
    engine::Transform* holder = i < tfTarget.size() ? tfTarget[i].get() : nullptr;
    c->transform()->SetParent(holder ? holder : transform(), false);
    c->transform()->localPosition = {0, 0, 0};
    c->transform()->localScale = {1.5f, 1.5f, 1.5f};
    OnStart(c);
  }
}

void TargetPanelAssistant::ForceUpdateCounters() {
  SessionInfo* session = SessionInfo::current.get();
  if (!session) return;
  for (ILevelGoal* goal : session->GetGoals()) goal->ForceUpdateCounters();
}

void TargetPanelAssistant::OnStart(TargetCounter* c) {
  if (c) c->OnStart();
}

// ---- TargetPanel ----

void TargetPanel::OnEnable() {
  const std::vector<engine::Transform*> kids = transform()->children();
  for (engine::Transform* child : kids) engine::GameObject::Destroy(child->gameObject());
  for (TargetCounter* c : EmitCounters()) {
    if (!c) continue;
    c->transform()->SetParent(transform(), false);
    c->transform()->localPosition = {0, 0, 0};
    c->transform()->localScale = {1, 1, 1};
  }
}

// ---- TargetPanelPreview ----

std::vector<TargetCounter*> TargetPanelPreview::EmitCounters() {
  std::vector<TargetCounter*> out;
  LevelDesign* design = LevelDesign::selected.get();
  SessionInfo* session = SessionInfo::current.get();
  std::vector<ILevelGoal*> goals;
  if (type == PreviewType::Current) {
    if (!session) return out;
    goals = session->GetGoals();
    // The live goals' records: the selected design, else the session's own.
    if (!design) design = session->design().get();
  } else {
    if (!design) {
      engine::Log::Info("TargetPanelPreview: no level selected");
      return out;
    }
    // Each goal kind the design uses, once, in the registry's order.
    goals = Content::GetTemplateList<ILevelGoal>([design](ILevelGoal* t) {
      return std::any_of(design->goals.begin(), design->goals.end(),
                         [t](const LevelGoalInfo& g) { return t->EqualContent(g.goalTemplate.get()); });
    });
  }
  for (ILevelGoal* goal : goals) {
    if (!goal) continue;
    LevelGoalInfo* record = nullptr;
    if (design)
      for (LevelGoalInfo& g : design->goals)
        if (goal->EqualContent(g.goalTemplate.get())) {
          record = &g;
          break;
        }
    for (TargetCounter* c : goal->GetPreviewCounters(goal, design, record, type)) out.push_back(c);
  }
  return out;
}
