#pragma once
// The in-level booster runner as the level rule sees it: it runs the session's queued boosters in
// Booster mode, may ask the rule to report another mode meanwhile, and shows the booster bar when
// the level starts. The runner of the scene (in the rule layer) hands itself to Use when it is made
// and reads as none once it is gone; without one, queued boosters are dropped unrun.
#include <optional>

#include "board/session/PlayingMode.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class IBooster;

class IBoosterRunner {
 public:
  virtual ~IBoosterRunner() = default;

  // Runs one queued booster to its end.
  virtual engine::Routine Run(engine::Ref<IBooster> booster) = 0;
  // The mode the running booster asks the rule to report while the rule is in Booster mode.
  virtual std::optional<PlayingMode> BoosterMode() const = 0;
  // Finds the in-level booster bar and shows it.
  virtual void ShowPanel() = 0;

  // The runner in use, or null (also once its component is gone).
  static IBoosterRunner* Current() { return dynamic_cast<IBoosterRunner*>(current.get()); }
  // Makes the runner `component` (which implements this interface) the one in use.
  static void Use(engine::Component* component) { current = component; }

 private:
  static inline engine::Ref<engine::Component> current;
};
