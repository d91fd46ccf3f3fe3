#pragma once
// The whole game as `morvi` and `morvi-sim run` start it: the profile store, the objects kept for
// the run (game manager, app clock, player record, sounds), then the first scene: the splash
// screen, which loads the data and language tables and goes on to the menu (or the intro on the
// very first run). A scene opened directly (the tests' start scene) gets the tables at once.
//
// The device clock the app clock reads can be moved forward (`clock +MINUTES` of a script); the
// headless runner also lets it advance with the frames, so a run does not depend on how fast
// the machine is.
#include <string>

#include "kit/time/DateTime.h"

class GameApp {
 public:
  static constexpr float kFrameTime = 1.f / 60.f;
  // Above 0: the first scene is the game scene on the start-booster popup of this level.
  static inline int firstLevel = 0;

  // Builds the kept objects and loads the first scene (at the end of the next frame). False,
  // with the reason, when the game's own templates do not load.
  static bool Boot(std::string& error, const std::string& firstScene = "SplashScreen");
  // Makes the outside services' managers (kept for the run); Boot calls it.
  static void StartServices();
  // The device clock follows the frames from the wall-clock time at the call (headless).
  static void UseFrameClock();
  // Moves the device clock forward.
  static void MoveClock(TimeSpan span);
  static TimeSpan clockOffset();
};
