#pragma once
// The step the board's creatures take after every spent move (the squid and the colour-taking
// creature): the chip physics are made slow for the step, every creature on the board acts in
// board order, the step waits for the creatures and the chips they swapped to travel, and the
// physics get their old values back. A step only swaps chips, so it ends with Complete.
//
// The physics values are the project's, shared by the whole game: ChipPhysicsScope puts them
// back whatever ends the step, also when the level is quit or the routine is stopped while it
// waits, so that nothing of a step leaks into the next level.
#include <vector>

#include "board/contents/Reaction.h"
#include "board/slots/Slot.h"
#include "engine/Routine.h"
#include "kit/content/Project.h"

class ChipPhysicsScope {
 public:
  ChipPhysicsScope(float acceleration, float startVelocity);
  ~ChipPhysicsScope() { Restore(); }
  ChipPhysicsScope(const ChipPhysicsScope&) = delete;
  ChipPhysicsScope& operator=(const ChipPhysicsScope&) = delete;

  // Puts the remembered values back (once).
  void Restore();

 private:
  engine::Ref<Project> project_;
  float acceleration_ = 0;
  float startVelocity_ = 0;
  bool restored_ = false;
};

// Calls `React()` on every creature of class T on the board, in board order, under the physics
// of the step, and waits `seconds`.
template <class T>
engine::Routine CreatureStep(float acceleration, float seconds) {
  std::vector<engine::Ref<T>> creatures;
  for (const auto& [position, ref] : Slot::allActive)
    if (Slot* s = ref.get())
      if (T* creature = dynamic_cast<T*>(s->GetCurrentContent())) creatures.emplace_back(creature);
  if (creatures.empty()) co_return;

  ChipPhysicsScope physics(acceleration, 0);
  for (const engine::Ref<T>& creature : creatures)
    if (creature.IsPresent() && !creature->destroying()) creature->React();
  co_await engine::Seconds(seconds);
  physics.Restore();
  co_yield ReactionResult::Complete;
}

// Swaps a creature with the chip of a neighbouring slot; both travel to their new slots by their
// own falling routines.
void SwapWithChip(IChip* creature, Slot* target);
