/*
 * Switches a goal widget between its value and its tick, and plays the pop-in. OnStart hides the
 * parts, then calls the virtual Enable and Show, which the colour variant overrides to hold back
 * its icon. The label, tick, node and icon are each checked before use, so a widget may lack them.
 */
#include "board/goals/TargetCounter.h"

#include "board/goals/ILevelGoal.h"
#include "board/view/IBoardOverlay.h"
#include "engine/Log.h"
#include "kit/audio/AudioAssistant.h"

void TargetCounter::SetGoal(ILevelGoal* goal) { mode = goal; }

void TargetCounter::ShowValue(const std::string& text) {
  value = text;
  if (engine::Label* label = counter.get()) label->text = text;
}

void TargetCounter::Complete() {
  completedTarget += 1;
  complete = true;
  if (engine::Label* label = counter.get()) label->gameObject()->SetActive(false);
  if (engine::GameObject* shown = tick.get()) shown->SetActive(true);
  AudioAssistant::Shot("Tazlet_UnlockedSolver");
}

void TargetCounter::OnStart() {
  complete = false;
  if (engine::Label* label = counter.get()) label->gameObject()->SetActive(false);
  if (engine::GameObject* shown = tick.get()) shown->SetActive(false);
  if (engine::Transform* node = nodeTarget.get()) node->gameObject()->SetActive(false);
  Enable();
  Show();
  AudioAssistant::Shot("Swishe_banner_02");
}

void TargetCounter::Show() {
  if (engine::Label* label = counter.get()) label->gameObject()->SetActive(true);
  engine::Transform* node = nodeTarget.get();
  if (!node) return;
  node->gameObject()->SetActive(true);
  // Read before the node is set to zero, as this is the size it returns to: a scale of 1 goes from
  // 0 to 1.4 and back to 1.
  const engine::Vector3 former = node->localScale;
  node->localScale = {0, 0, 0};
  // The node may be gone when the first leg ends, so the callback holds a checked reference.
  engine::Ref<engine::Transform> ref = node;
  IBoardOverlay::Get().ScaleSmoothTo(node, former * 1.4f, 0.05f, [ref, former] {
    if (engine::Transform* back = ref.get()) IBoardOverlay::Get().ScaleSmoothTo(back, former, 0.05f, {});
  });
}

void TargetCounterColor::color(ItemColor value) {
  _color = value;
  const int index = static_cast<int>(value);
  // A value outside the list leaves the former sprite in place, although the colour is already
  // stored.
  if (index < 0 || index >= int(sprites.size())) {
    engine::Log::Warn("{}: no sprite for colour {}", gameObject()->name, index);
    return;
  }
  if (engine::Image* shown = icon.get()) shown->sprite = sprites[size_t(index)];
}

void TargetCounterColor::Enable() {
  if (engine::Image* shown = icon.get()) shown->SetEnabled(false);
}

void TargetCounterColor::Show() {
  TargetCounter::Show();
  if (engine::Image* shown = icon.get()) shown->SetEnabled(true);
}
