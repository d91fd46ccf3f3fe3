#pragma once
// Builds the game scene's level part (GameSceneLevel) with its HUD views, for the game scene and
// for the level alone in the window: one level opened directly in the level part,
// its board drawn over the board background, the moves counter, the score with its star gauge,
// the praise banner, the booster bar, and the result once the level is won or lost. The mouse is
// the touch: the control assistant hands presses to the rule, or to a booster choosing its slot.
// Escape, the back key, cancels a running booster, else leaves the level (booked as a quit).
#include <memory>
#include <string>
#include <utility>
#include <vector>

class GameSceneLevel;

class GameSceneBuilder {
 public:
  struct Options {
    Options() = default;
    Options(int level, std::string set, std::string boosters = {})
        : level(level), set(std::move(set)), boosters(std::move(boosters)) {}

    int level = 0;    // 0: no level asked for
    std::string set;  // "Zumbrel" or "Levels"; empty: the set the game uses by default
    // Start boosters by item name, comma-separated ("RocketStartBooster,extramoves"): queued
    // before the first tap.
    std::string boosters;
  };

  // Takes --level N, --set NAME and --boosters NAME,NAME out of `args`; anything else stays in
  // `rest`, in order.
  // False, with the reason in `error`, when one of them is malformed.
  static bool ParseOptions(const std::vector<std::string>& args, Options& options, std::vector<std::string>& rest,
                           std::string& error);
  static const char* OptionsUsage() { return "[--level N [--set Zumbrel|Levels] [--boosters NAME,NAME]]"; }

  // The resource path of a level's design in a set.
  static std::string DesignPath(int level, const std::string& set);

  // Builds the level scene with the HUD and starts the level; its field then builds over the next
  // frames. False, with log lines, when the scene or the level cannot be set up.
  static bool Build(const Options& options);
  // The level scene with the HUD, no level started. `standalone`: the level alone on screen, whose
  // back key (when no booster runs) and window close leave the level and the game; otherwise the
  // level part of the game scene, which owns both. None, with log lines, when the scene cannot be
  // set up.
  static std::unique_ptr<GameSceneLevel> BuildLevel(bool standalone);
  // Drops the level scene (the world is cleared by its owner).
  static void Close();

  // The result shown: empty while the level runs, else "Level complete!", "Out of moves" or
  // "Out of time".
  static const std::string& result();
  // The level shown was won.
  static bool won();
  // The level scene of the screen; null before Build.
  static GameSceneLevel* Level();
};
