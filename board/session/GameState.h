#pragma once
// The game manager's switches and counters that the level reads and books: plain values, kept
// for the whole run of the game. The game-flow layer owns their meaning; the level only reads
// and counts them.
#include <vector>

#include "kit/values/ItemID.h"

struct GameState {
  // Every tutorial counts as seen.
  static inline bool isUnlockAll = false;
  // While set, a press speeds the game up three times (set during the end bonus).
  static inline bool canTapToSkip = false;
  // Consecutive won and lost levels.
  static inline int ContinuousWinsCount = 0;
  static inline int ContinuousLossCount = 0;
  // Start boosters chosen for the next level.
  static inline std::vector<ItemID> listItemIDBooster;
  // The number of UI panel animations running; level selection and the end of a level wait while
  // it is above 0.
  static inline int uiAnimation = 0;

  // Every value back to its start.
  static void Reset() {
    isUnlockAll = false;
    canTapToSkip = false;
    ContinuousWinsCount = 0;
    ContinuousLossCount = 0;
    listItemIDBooster.clear();
    uiAnimation = 0;
  }
};
