/*
 * Builds a bar of booster buttons and slides it in and out. Show rebuilds the buttons through
 * Init, which takes the templates that pass Validate and snaps the panel to its hidden place, and
 * then starts the slide. Slides run under one routine name, by which an immediate Hide stops them.
 */
#include "rule/BoosterPanel.h"

#include <algorithm>
#include <cmath>

#include "board/ILevelGoal.h"
#include "board/LevelRule.h"
#include "board/LevelRuleHooks.h"
#include "board/SessionInfo.h"
#include "engine/Log.h"
#include "kit/Content.h"
#include "rule/BoosterButton.h"

// With no session the rule handed over is null and a goal-bound booster is refused; otherwise one
// suitable goal among the session's is enough.
bool BoosterPanel::Validate(IBooster* templ) {
  if (!templ) return false;
  LevelRule* rule = SessionInfo::current ? SessionInfo::current->rule.get() : nullptr;
  if (auto* exclusive = dynamic_cast<ILevelRuleExclusive*>(templ); exclusive && !exclusive->IsCompatibleWith(rule))
    return false;
  auto* goalExclusive = dynamic_cast<IGoalExclusive*>(templ);
  if (!goalExclusive) return true;
  if (!SessionInfo::current) return false;
  for (ILevelGoal* goal : SessionInfo::current->GetGoals())
    if (goalExclusive->IsCompatibleWithGoal(goal)) return true;
  return false;
}

std::vector<IBooster*> BoosterPanel::Templates(Type type) {
  std::vector<IBooster*> list = Content::GetTemplateList<IBooster>([type](IBooster* b) {
    return type == Type::SingleUse ? dynamic_cast<ISingleUseBooster*>(b) != nullptr
                                   : dynamic_cast<IMultipleUseBooster*>(b) != nullptr;
  });
  // Sorting by object name fixes the button order whatever order the content list has.
  std::stable_sort(list.begin(), list.end(),
                   [](IBooster* a, IBooster* b) { return a->gameObject()->name < b->gameObject()->name; });
  std::erase_if(list, [](IBooster* b) { return !Validate(b); });
  return list;
}

engine::Vector2 BoosterPanel::Position() const {
  const engine::Vector3 p = transform()->localPosition;
  return {p.x, p.y};
}

void BoosterPanel::SetPosition(engine::Vector2 p) {
  engine::Vector3 local = transform()->localPosition;
  local.x = p.x;
  local.y = p.y;
  transform()->localPosition = local;
}

void BoosterPanel::Init() {
  // The places are read only on the first call, since later the panel may be hidden or mid-slide.
  // A panel shown at y 40 hides at y -40.
  if (!initialized) {
    initialized = true;
    showPos = Position();
    hidePos = showPos - engine::Vector2(0, 80);
  }
  // A copy of the list, so destroying children cannot disturb the loop. The pause button is spared
  // by its name.
  std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children)
    if (child->gameObject()->name != "PauseButton") engine::GameObject::Destroy(child->gameObject());
  const std::string buttonName = button.IsPresent() ? button.get()->gameObject()->name : std::string();
  for (IBooster* templ : Templates(type)) {
    BoosterButton* b = nullptr;
    if (!buttonName.empty()) b = Content::GetItem<BoosterButton>(buttonName);
    if (!b) {
      engine::Log::Warn("BoosterPanel: no button template named '{}'", buttonName);
      // Every button uses the same name, so the remaining templates would fail too.
      break;
    }
    b->transform()->SetParent(transform(), false);
    b->transform()->localPosition = engine::Vector3::zero();
    b->SetTemplate(templ);
  }
  // Puts the panel at its hidden place without a slide, so that Show starts from there.
  Hide(true);
}

void BoosterPanel::Show(std::function<void()> callback) {
  Init();
  StartCoroutine(Slide(showPos, std::move(callback)), "Slide");
}

void BoosterPanel::Hide(bool immediate, std::function<void()> callback) {
  if (immediate) {
    StopCoroutine("Slide");
    SetPosition(hidePos);
    if (callback) callback();
    return;
  }
  StartCoroutine(Slide(hidePos, std::move(callback)), "Slide");
}

engine::Routine BoosterPanel::Slide(engine::Vector2 target, std::function<void()> callback) {
  // At most 3 units a frame: the speed is per frame, not per second.
  while (true) {
    const engine::Vector2 at = Position();
    const engine::Vector2 gap = target - at;
    const float length = std::sqrt(gap.x * gap.x + gap.y * gap.y);
    if (length == 0) break;
    // Snapping to the target within 3 units makes the gap exactly zero, which ends the loop. A gap
    // of 80 takes 26 steps of 3 and a last one of 2.
    SetPosition(length <= 3 ? target : at + gap * (3 / length));
    co_await engine::NextFrame();
  }
  if (callback) callback();
}

void BoosterPanel::InstallHooks() {
  LevelRuleHooks::ShowBoosterPanel = [] {
    // The panel is looked up at each call, so the hook can be installed before one exists.
    if (BoosterPanel* panel = main.get()) panel->Show();
  };
}
