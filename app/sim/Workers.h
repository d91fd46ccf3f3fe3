#pragma once
// Plays of levels in worker processes of their own, forked from the runner, at most J at a time:
// a play is the same whatever ran before it and however many workers there are. The difficulty
// report and validate's star check play through it.
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"

// A level to play: a shipped set's level, or a design file's text.
struct PlayTask {
  std::string label;  // "ZumbrelLevels/level_7"
  std::string set;    // empty for a design file
  std::string text;   // the design file's text
  int number = 0;
};

// How one play ended, as a worker hands it back.
struct PlayResult {
  bool won = false;
  int movesLeft = 0;  // what the goals left over, before the end bonus spends it
  int movesUsed = 0;  // the taps played
  int score = 0;
  std::string error;
};

// The seeds a task is played with: `count` of them from `first` on.
struct Seeds {
  int first = 1;
  int count = 20;
};

// Plays every task once per seed: result i is task i / count with seed first + i % count. While
// it plays, "played P of T" stands on standard error when that is a terminal.
std::vector<PlayResult> PlayInWorkers(const std::vector<PlayTask>& tasks, Seeds seeds, sim::Bot bot, int jobs);
