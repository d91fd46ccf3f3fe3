/*
 * Fills a bar with one button for each booster template that passes the session checks, lays the
 * buttons out in a grid and slides the bar in and out. Show runs Init, which drops the old
 * buttons, asks Templates for the current list, places the new ones and parks the bar at hidePos;
 * the Slide coroutine then moves it to showPos frame by frame. Both positions are captured by the
 * first Init, so Hide needs an earlier Init to have a real target. Position and SetPosition let
 * the rest ignore whether the bar has a layout rectangle.
 */
#include "rule/boosters/BoosterPanel.h"

#include <algorithm>
#include <cmath>

#include "board/goals/ILevelGoal.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Content.h"
#include "kit/ui/ThisPlatform.h"
#include "rule/boosters/BoosterButton.h"

// Three cells of 120 with spacing 10 and columns 0 make a row 380 wide, so the centres fall at x
// -130, 0 and 130. Rows run downwards from the top, as y grows upwards.
engine::Vector2 BoosterGrid::CellCentre(int index, int count) const {
  // Capping at count keeps a row with fewer buttons than columns centred. A count of 0 ends in the
  // zero vector below, before anything is divided by perRow.
  const int perRow = columns > 0 ? std::min(columns, count) : count;
  if (perRow <= 0) return {};
  const int rows = (count + perRow - 1) / perRow;
  const int row = index / perRow, column = index % perRow;
  const float width = float(perRow) * cellSize.x + float(perRow - 1) * spacing.x;
  const float height = float(rows) * cellSize.y + float(rows - 1) * spacing.y;
  const float x = -width / 2 + cellSize.x / 2 + float(column) * (cellSize.x + spacing.x);
  const float y = height / 2 - cellSize.y / 2 - float(row) * (cellSize.y + spacing.y);
  // Uneven padding moves the whole block by half the difference: left -20 and right 0 shift it 10
  // to the left.
  return {x + (paddingLeft - paddingRight) / 2, y + (paddingBottom - paddingTop) / 2};
}

bool BoosterPanel::Validate(IBooster* templ) {
  if (!templ) return false;
  LevelRule* rule = SessionInfo::current ? SessionInfo::current->rule.get() : nullptr;
  // A template without this interface is not bound to a rule. The rule handed over is null when
  // there is no session.
  if (auto* exclusive = dynamic_cast<ILevelRuleExclusive*>(templ); exclusive && !exclusive->IsCompatibleWith(rule))
    return false;
  auto* goalExclusive = dynamic_cast<IGoalExclusive*>(templ);
  if (!goalExclusive) return true;
  if (!SessionInfo::current) return false;
  // One matching goal is enough; a session without goals rejects a goal-bound booster.
  for (ILevelGoal* goal : SessionInfo::current->GetGoals())
    if (goalExclusive->IsCompatibleWithGoal(goal)) return true;
  return false;
}

std::vector<IBooster*> BoosterPanel::Templates(Type type) {
  std::vector<IBooster*> list = Content::GetTemplateList<IBooster>([type](IBooster* b) {
    return type == Type::SingleUse ? dynamic_cast<ISingleUseBooster*>(b) != nullptr
                                   : dynamic_cast<IMultipleUseBooster*>(b) != nullptr;
  });
  std::stable_sort(list.begin(), list.end(),
                   [](IBooster* a, IBooster* b) { return a->gameObject()->name < b->gameObject()->name; });
  std::erase_if(list, [](IBooster* b) { return !Validate(b); });
  return list;
}

engine::Vector2 BoosterPanel::Position() const {
  if (const auto* rect = gameObject()->GetComponent<engine::UIRect>()) return rect->anchoredPosition;
  const engine::Vector3 p = transform()->localPosition;
  return {p.x, p.y};
}

void BoosterPanel::SetPosition(engine::Vector2 p) {
  if (auto* rect = gameObject()->GetComponent<engine::UIRect>()) {
    rect->anchoredPosition = p;
    rect->ApplyLayout();
    return;
  }
  engine::Vector3 local = transform()->localPosition;
  local.x = p.x;
  local.y = p.y;
  transform()->localPosition = local;
}

void BoosterPanel::Init() {
  if (ThisPlatform::IsTablet()) {
    transform()->localScale = engine::Vector3(0.9f, 0.9f, 1);
    layoutGroup.paddingLeft = -20;
    layoutGroup.paddingRight = 0;
    layoutGroup.paddingTop = 0;
    layoutGroup.paddingBottom = 17;
    layoutGroup.spacing = {40, 0};
  }
  if (!initialized) {
    initialized = true;
    // Taken once, while the bar still stands where the scene put it. Every Init ends with the bar
    // hidden, so reading it again would lower both positions by 80 each time.
    showPos = Position();
    hidePos = showPos - engine::Vector2(0, 80);
  }
  std::vector<engine::Transform*> children = transform()->children();
  for (engine::Transform* child : children)
    if (child->gameObject()->name != "PauseButton") engine::GameObject::Destroy(child->gameObject());
  buttons_.clear();
  const std::string buttonName = button.IsPresent() ? button.get()->gameObject()->name : std::string();
  const std::vector<IBooster*> templates = Templates(type);
  for (IBooster* templ : templates) {
    BoosterButton* b = nullptr;
    if (!buttonName.empty()) b = Content::GetItem<BoosterButton>(buttonName);
    if (!b) {
      engine::Log::Warn("BoosterPanel: no button template named '{}'", buttonName);
      // The name is the same for every template, so the loop gives up at the first failure.
      // Buttons already made stay and are laid out below.
      break;
    }
    b->transform()->SetParent(transform(), false);
    b->transform()->localPosition = engine::Vector3::zero();
    b->transform()->localRotation = 0;
    b->SetTemplate(templ);
    // Every button is a clone of one template: its booster's name tells it from its neighbours.
    b->gameObject()->name = "Btn" + templ->gameObject()->name;
    buttons_.emplace_back(b);
  }
  // The grid: the cells in bar order. A row wider than the bar is shrunk to fit it.
  const int count = int(buttons_.size());
  // A copy, so the shrinking below does not pile up in layoutGroup from one Init to the next.
  BoosterGrid grid = layoutGroup;
  float fit = 1;
  if (const auto* rect = gameObject()->GetComponent<engine::UIRect>(); rect && count > 0) {
    const int perRow = grid.columns > 0 ? std::min(grid.columns, count) : count;
    const float row = float(perRow) * grid.cellSize.x + float(perRow - 1) * grid.spacing.x;
    const float room = rect->size().x - grid.paddingLeft - grid.paddingRight;
    // Five default cells need 5 * 120 + 4 * 10 = 640; in a room of 480 the fit is 0.75, giving
    // cells of 90 and gaps of 7.5.
    if (row > room && room > 0) fit = room / row;
  }
  grid.cellSize = grid.cellSize * fit;
  grid.spacing = grid.spacing * fit;
  for (int i = 0; i < count; ++i) {
    BoosterButton* b = buttons_[size_t(i)].get();
    const engine::Vector2 at = grid.CellCentre(i, count);
    b->transform()->localScale = engine::Vector3(fit, fit, 1);
    if (auto* rect = b->gameObject()->GetComponent<engine::UIRect>()) {
      rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
      rect->anchoredPosition = at;
      // The unshrunk cell size, because localScale already applies the fit; using grid.cellSize
      // would shrink the button twice.
      rect->sizeDelta = layoutGroup.cellSize;
      rect->ApplyLayout();
    } else {
      b->transform()->localPosition = engine::Vector3(at.x, at.y, 0);
    }
  }
  // Also stops a slide still running from an earlier Show or Hide, so the next one starts from
  // hidePos.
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
    // A gap of 80 takes 27 steps: 26 of 3 units, then the last 2. Landing on the target itself,
    // not near it, is what lets the exact test for a zero length end the loop.
    SetPosition(length <= 3 ? target : at + gap * (3 / length));
    co_await engine::NextFrame();
  }
  if (callback) callback();
}
