#pragma once
// Runs a script of game commands, one a line, frame by frame: the headless runner steps the world
// between ticks, the window runs it inside its own loop. Blank lines and lines starting with '#'
// are skipped.
//
//   click NAME            a touch on the centre of the active UI object of that name (or path
//                         "Parent/Child"), pressed and released through the input a player uses
//   tap X Y               a touch on the board's slot (X, Y)
//   tap best              once the level waits for a tap, a touch on the largest group (nothing
//                         once the level has ended or while a popup is open)
//   ad rewarded|closed|unavailable   how the next ad request ends (watched to the end, closed
//                         early, nothing to show)
//   store ok|cancel|fail|unavailable   how the next store purchase ends (bought, cancelled by
//                         the player, payment failed, product not available)
//   back                  the back key
//   wait SECONDS          game time passes
//   until popup NAME [SECONDS]   steps until the popup is open (default 10 s of game time)
//   until scene NAME [SECONDS]   steps until that scene is shown
//   clock +MINUTES        the device clock moves forward
//   progress LEVEL        the player stands at LEVEL: the levels below it count as won
//   state                 prints one JSON line (scene, popups bottom to top, coins, lives, player
//                         level, whether a life is pending, minutes of unlimited lives left, booster
//                         counts, the piggy bank's coins, capacity, level and free opening, membership)
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

class ScriptRunner {
 public:
  static const char* Help();
  // Help() with the service commands (app/common/ServiceCommands).
  static std::string FullHelp();

  // Reads the script; false with the reason in `error`.
  bool Load(const std::string& path, std::string& error);
  void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }

  // Called once before every frame: runs what the script does in this frame. True once the
  // script has ended (see failed()).
  bool Tick();

  bool failed() const { return failed_; }
  int errorLine() const { return errorLine_; }
  const std::string& error() const { return error_; }
  // Where `state` lines go (standard output unless set).
  std::function<void(const std::string&)> print;

  // The state line of the game now.
  static std::string State();

 private:
  enum class Result { Again, NextFrame, Now };
  using Step = std::function<Result()>;
  bool Parse(const std::string& line, std::string& error);
  // A touch at the point `locate` gives (none: it has failed the script).
  void PushTouch(std::function<std::optional<engine::Vector2>()> locate);
  void Fail(const std::string& message);

  std::vector<std::string> lines_;
  size_t next_ = 0;
  int line_ = 0;
  std::deque<Step> steps_;
  bool failed_ = false, done_ = false;
  int errorLine_ = 0;
  std::string error_;
};
