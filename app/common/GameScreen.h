#pragma once
// The level screen in the window: one level opened directly in the level scene (LevelHarness),
// its board drawn over the board background, the moves counter, the score with its star gauge,
// the praise banner, and the result once the level is won or lost. The mouse is the touch: the
// control assistant hands presses to the rule. Escape, the back key, leaves.
#include <string>
#include <vector>

class GameScreen {
 public:
  struct Options {
    int level = 0;    // 0: no level asked for
    std::string set;  // "Zumbrel" or "Levels"; empty: the set the game uses by default
  };

  // Takes --level N and --set NAME out of `args`; anything else stays in `rest`, in order.
  // False, with the reason in `error`, when one of them is malformed.
  static bool ParseOptions(const std::vector<std::string>& args, Options& options, std::vector<std::string>& rest,
                           std::string& error);
  static const char* OptionsUsage() { return "[--level N [--set Zumbrel|Levels]]"; }

  // The resource path of a level's design in a set.
  static std::string DesignPath(int level, const std::string& set);

  // Builds the level scene with the HUD and starts the level; its field then builds over the next
  // frames. False, with log lines, when the scene or the level cannot be set up.
  static bool Build(const Options& options);
  // Drops the level scene (the world is cleared by its owner).
  static void Close();

  // The result shown: empty while the level runs, else "Level complete!" or "Out of moves".
  static const std::string& result();
};
