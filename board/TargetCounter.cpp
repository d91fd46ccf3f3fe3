/*
 * Writes a goal's value to its label, then swaps label for tick.
 */
#include "board/TargetCounter.h"

#include "board/ILevelGoal.h"
#include "kit/AudioAssistant.h"

void TargetCounter::SetGoal(ILevelGoal* goal) { mode = goal; }

void TargetCounter::ShowValue(const std::string& text) {
  value = text;
  if (engine::Label* label = counter.get()) label->text = text;
}

void TargetCounter::Complete() {
  // Each call adds one, even when this counter is already complete.
  completedTarget += 1;
  complete = true;
  if (engine::Label* label = counter.get()) label->gameObject()->SetActive(false);
  if (engine::GameObject* shown = tick.get()) shown->SetActive(true);
  AudioAssistant::Shot("Tazlet_UnlockedSolver");
}
