#pragma once
// The ranges every number of a level design must lie in, in one place. The reader refuses a
// design with a number outside them, naming the field and the limit, so that nothing later has
// to guard against a board of 100000 columns, a negative move count or a deep level that is
// shallower than its window.
#include <string>

struct DesignLimits {
  // Cells per side of the field: the largest board the game reads (authoring keeps to 4 to 12;
  // the praise words reach groups of 250 chips, so a test board may be wider).
  static constexpr int minSize = 1;
  static constexpr int maxSize = 32;
  // Rows of a deep level in all; it must be taller than its window.
  static constexpr int maxDeepHeight = 50;
  static constexpr int minMoves = 1;
  static constexpr int maxMoves = 999;
  static constexpr int maxNumber = 9999;
  static constexpr int maxStarScore = 100'000'000;
  // Pieces per side of the level's puzzle picture, and its fragment counts.
  static constexpr int maxTazletSize = 12;
  static constexpr int maxFragments = 999;
  // Goals of one level, and what one goal may ask for (pieces, merges, stars).
  static constexpr int maxGoals = 8;
  static constexpr int maxGoalAmount = 9999;
  // Seconds of a timer goal.
  static constexpr int maxTimerSeconds = 3600;
  // Cases of one extended generator.
  static constexpr int maxGeneratorCases = 16;

  // "\"moves\" is 0; the limit is 1 to 999 (DesignLimits::maxMoves)".
  static std::string OutOfRange(const std::string& field, long long value, long long low, long long high,
                                const char* limitName);
};
