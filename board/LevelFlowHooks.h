#pragma once
// What the level loader and the session reach of the layers above the board: the game manager,
// the game scene and its panels, and the camera. The layer that owns each thing sets its hook;
// until then the values below stand in for it.
#include <functional>
#include <vector>

#include "kit/values/ItemID.h"

struct LevelFlowHooks {
  // ---- game manager ----
  // The game manager has finished its initialisation.
  static inline std::function<bool()> isInit = [] { return true; };
  // The number of levels the game offers; empty: the number of designs of the level set in use.
  static inline std::function<int()> levelCount;
  // Every tutorial counts as seen.
  static inline bool isUnlockAll = false;
  // Consecutive won and lost levels.
  static inline int ContinuousWinsCount = 0;
  static inline int ContinuousLossCount = 0;
  // Start boosters chosen for the next level.
  static inline std::vector<ItemID> listItemIDBooster;

  // ---- game scene ----
  // The number of UI panel animations running; level selection waits while it is above 0.
  static inline int uiAnimation = 0;
  // Opens the out-of-lives popup.
  static inline std::function<void()> OnPopupOutOfLife;

  // ---- camera ----
  // Pans the camera to show the played window at the given speed.
  static inline std::function<void(float speed)> showField;
};
