/*
 * Fills the goal panel. Show clears the old counters, collects new ones from the session's goals,
 * places them in the holder nodes and starts each with its pop-in and sound. The totals it sets
 * are static members of TargetCounter, shared by all counters, so each Show starts the count of
 * completed goals again from 0.
 */
#include "rule/TargetPanelAssistant.h"

#include "board/ILevelGoal.h"
#include "board/SessionInfo.h"
#include "board/TargetCounter.h"
#include "kit/AudioAssistant.h"
#include "rule/MoveUtil.h"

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
    // A copy of the child list, so that destroying a child cannot disturb the loop if the holder's
    // own list changes.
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
      // Subscribed first, so that the forced update after the inner loop can reach this counter
      // and give it its starting values.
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
  c->complete = false;
  engine::GameObject* label = c->counter ? c->counter->gameObject() : nullptr;
  engine::GameObject* node = c->nodeTarget ? c->nodeTarget->gameObject() : nullptr;
  if (label) label->SetActive(false);
  if (engine::GameObject* tick = c->tick.get()) tick->SetActive(false);
  if (node) node->SetActive(false);
  // Show: the label and the landing node, which pops in.
  if (label) label->SetActive(true);
  if (node) {
    node->SetActive(true);
    engine::Transform* t = node->transform();
    // Remembered before the scale is set to zero, since both tweens are computed from it: a node
    // at scale 1 grows to 1.4 and returns to 1.
    const engine::Vector3 former = t->localScale;
    t->localScale = {0, 0, 0};
    // The callback runs after the first tween, when Hide may already have destroyed the node; the
    // reference then yields null and the second tween is left out.
    engine::Ref<engine::Transform> ref = t;
    MoveUtil::ScaleSmoothTo(t, former * 1.4f, 0.05f, [ref, former] {
      if (engine::Transform* back = ref.get()) MoveUtil::ScaleSmoothTo(back, former, 0.05f);
    });
  }
  AudioAssistant::Shot("Swishe_banner_02");
}
