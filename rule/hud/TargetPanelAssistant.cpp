/*
 * Turns level goals into counter objects and places them under panel nodes. In the main panel,
 * Show clears the old set, lets the goals make and subscribe new counters, then lays out the
 * holders and starts each counter; later refreshes go through the goals, not through the panel's
 * own list. The other panels rebuild their children whenever they are enabled. Both kinds get
 * their counters from a virtual EmitCounters, so a subclass can change what appears without
 * touching the placement.
 */
#include "rule/hud/TargetPanelAssistant.h"

#include <algorithm>
#include <string>

#include "board/design/LevelDesign.h"
#include "board/goals/ILevelGoal.h"
#include "board/goals/TargetCounter.h"
#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "engine/Templates.h"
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
    // A copy of the child list, so that destroying a child cannot disturb the loop. The holders
    // themselves stay, including those added for an earlier level, and are reused.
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
    // Runs after all of this goal's counters are subscribed, so that the update can reach them.
    goal->ForceUpdateCounters();
  }
  return out;
}

namespace {
// A holder's width in the row, from its rectangle (the design's holders are 150 wide).
float HolderWidth(const engine::Transform* holder) {
  const auto* r = holder ? holder->gameObject()->GetComponent<engine::UIRect>() : nullptr;
  return r && r->sizeDelta.x > 0 ? r->sizeDelta.x : 150.f;
}
constexpr float kHolderGap = 20;
}  // namespace

// The first holder's width stands for all of them. In a row 850 wide, ten holders of 150 with
// their gaps need 1700, so the scale is 0.5; four need 680 and stay at 1.
float TargetPanelAssistant::CounterScale(int count) const {
  const engine::UIRect* r = row.get();
  if (!r || count < 1 || tfTarget.empty()) return 1;
  const float width = HolderWidth(tfTarget[0].get()) + kHolderGap;
  return std::min(1.f, r->sizeDelta.x / (width * float(count)));
}

void TargetPanelAssistant::ShowCounter(const std::vector<TargetCounter*>& shown) {
  // These totals are static, shared by all counters, and are set for the new set before any of its
  // counters starts.
  TargetCounter::allTargetCount = int(shown.size());
  TargetCounter::completedTarget = 0;
  // A holder for every counter: more goals than holders get holders made like the last one.
  while (tfTarget.size() < shown.size() && !tfTarget.empty() && tfTarget.back().IsPresent()) {
    engine::Transform* last = tfTarget.back().get();
    engine::GameObject* made = engine::TemplateLibrary::Instantiate(last->gameObject(), last->parent());
    if (!made) break;
    // Names count from one: with three holders present, the added one is "Target4".
    made->name = "Target" + std::to_string(tfTarget.size() + 1);
    tfTarget.push_back(made->transform());
  }
  for (size_t i = 0; i < tfTarget.size() && i < shown.size(); ++i)
    if (engine::Transform* t = tfTarget[i].get()) t->gameObject()->SetActive(true);
  // Side by side across the goal row, centred, shrunk together when the row is too narrow.
  const float scale = CounterScale(int(shown.size()));
  if (const engine::UIRect* r = row.get()) {
    const float step = (HolderWidth(tfTarget.empty() ? nullptr : tfTarget[0].get()) + kHolderGap) * scale;
    const size_t n = std::min(shown.size(), tfTarget.size());
    for (size_t i = 0; i < n; ++i)
      if (engine::Transform* t = tfTarget[i].get())
        if (auto* holder = t->gameObject()->GetComponent<engine::UIRect>()) {
          holder->anchorMin = r->anchorMin;
          holder->anchorMax = r->anchorMax;
          // Offsets are symmetric about the row's centre: with a step of 170, three holders stand
          // at -170, 0 and 170, two at -85 and 85.
          holder->anchoredPosition = {r->anchoredPosition.x + (float(i) - float(n - 1) * 0.5f) * step,
                                      r->anchoredPosition.y};
          holder->sizeDelta = {HolderWidth(t) * scale, r->sizeDelta.y * scale};
        }
  }
  // Runs over every counter, not just those with a holder: one left without goes under the panel
  // itself and is still started.
  for (size_t i = 0; i < shown.size(); ++i) {
    TargetCounter* c = shown[i];
    if (!c) continue;
    engine::Transform* holder = i < tfTarget.size() ? tfTarget[i].get() : nullptr;
    c->transform()->SetParent(holder ? holder : transform(), false);
    c->transform()->localPosition = {0, 0, 0};
    c->transform()->localScale = engine::Vector3{1.5f, 1.5f, 1.5f} * scale;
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
  // Whatever stands under the panel is removed first, so enabling it again does not add a second
  // set. Unlike the main panel, this one does not call OnStart on its counters.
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
    // The first record of the goal's kind wins; it stays null when the design has none, and the
    // goal is still asked for its counters.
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
