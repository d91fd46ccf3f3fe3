#pragma once
// Keeps life buoys on the board while the level has a flood goal: after a move without a buoy in
// the played window, two new ones are placed on free slots, 0.2 s apart.
#include "board/contents/Reaction.h"

class FloodGoal;

class SodaGoalReaction : public Reaction {
 public:
  int GetPriority() override { return 0; }
  engine::Routine React() override;
  ReactionType GetReactionType() override { return ReactionType::Move; }
  // Only when one of the level's goals is a flood goal itself (not a kind derived from it).
  bool IsSuitable() override;

 private:
  static FloodGoal* Goal();
};
