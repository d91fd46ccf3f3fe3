#pragma once
// Runs a script of game commands, one a line, frame by frame: the headless runner steps the world
// between ticks, the window runs it inside its own loop. Blank lines and lines starting with '#'
// are skipped. The commands are the rows of the table in app/common/ScriptCommands.cpp; `Help()`
// prints that table, so the help and the parser cannot disagree.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

class ScriptRunner {
 public:
  static std::string Help();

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

  // ---- what a command's parser builds on ----
  // What a step did in this frame: try again next frame, done and the rest waits for the next
  // frame, or done and the next step runs now.
  enum class Result { Again, NextFrame, Now };
  using Step = std::function<Result()>;
  // Queues a step after those of the line.
  void Push(Step step) { steps_.push_back(std::move(step)); }
  // A touch at the point `locate` gives (none: it has failed the script).
  void PushTouch(std::function<std::optional<engine::Vector2>()> locate);
  // Fails the script at the line being run.
  void Fail(const std::string& message);
  // Prints a line where `print` sends it.
  void Print(const std::string& line) const;

 private:
  bool Parse(const std::string& line, std::string& error);

  std::vector<std::string> lines_;
  size_t next_ = 0;
  int line_ = 0;
  std::deque<Step> steps_;
  bool failed_ = false, done_ = false;
  int errorLine_ = 0;
  std::string error_;
};
