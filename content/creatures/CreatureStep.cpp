/*
 * Overrides two shared chip physics values for the life of a scope object, puts them back once,
 * and swaps a creature with another slot's chip.
 */
#include "content/creatures/CreatureStep.h"

#include "board/contents/IChip.h"

ChipPhysicsScope::ChipPhysicsScope(float acceleration, float startVelocity) {
  if (!Project::HasMain()) {
    // Without a project no values were remembered, so Restore must have nothing to do.
    restored_ = true;
    return;
  }
  Project* project = Project::main();
  project_ = project;
  acceleration_ = project->chip_acceleration;
  startVelocity_ = project->chip_start_velosity;
  project->chip_acceleration = acceleration;
  project->chip_start_velosity = startVelocity;
}

void ChipPhysicsScope::Restore() {
  if (restored_) return;
  restored_ = true;
  if (Project* project = project_.get()) {
    project->chip_acceleration = acceleration_;
    project->chip_start_velosity = startVelocity_;
  }
}

void SwapWithChip(IChip* creature, Slot* target) {
  Slot* from = creature ? creature->slot.get() : nullptr;
  IChip* other = target ? target->chip() : nullptr;
  if (!from || !engine::IsPresent(other)) return;
  // The other chip was read beforehand because this assignment replaces it.
  target->chip(creature);
  from->chip(other);
}
