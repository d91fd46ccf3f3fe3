/*
 * Plays a script one line at a time against the frame loop. Tick parses a line only when the step
 * queue is empty, the command's parser pushes closures onto that queue, and the result of each
 * closure decides whether the next one runs in this frame or a later one. A failure empties the
 * queue and, like the end of the script, makes Tick return true from then on.
 */
#include "app/common/ScriptRunner.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/common/ScriptCommands.h"
#include "engine/Input.h"

namespace {

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

std::string ScriptRunner::Help() {
  // The form in a column of its own; a longer form keeps two spaces before its text.
  constexpr size_t kColumn = 29;
  const std::string indent(kColumn + 2, ' ');
  std::string out;
  for (const ScriptCommand& c : ScriptCommand::All())
    for (const ScriptCommand::Form& f : c.forms) {
      std::string left = c.name;
      if (*f.usage) left += std::string(" ") + f.usage;
      // Up to 27 characters are padded to column 29. With 28 the two spaces bring the width to 30,
      // so the text of that row starts one column later.
      left += left.size() + 2 <= kColumn ? std::string(kColumn - left.size(), ' ') : std::string("  ");
      out += "  " + left;
      for (const char* p = f.help; *p; ++p) {
        out += *p;
        if (*p == '\n') out += indent;
      }
      out += '\n';
    }
  out += "  Blank lines and lines starting with # are skipped.\n";
  return out;
}

bool ScriptRunner::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the script " + path;
    return false;
  }
  lines_.clear();
  for (std::string line; std::getline(in, line);) lines_.push_back(line);
  return true;
}

void ScriptRunner::Fail(const std::string& message) {
  failed_ = true;
  errorLine_ = line_;
  error_ = "line " + std::to_string(line_) + ": " + message;
  steps_.clear();
}

void ScriptRunner::Print(const std::string& line) const {
  if (print) print(line);
  else std::printf("%s\n", line.c_str());
}

void ScriptRunner::PushTouch(std::function<std::optional<engine::Vector2>()> locate) {
  // A press in one frame and its release in the next, as a finger does.
  auto at = std::make_shared<engine::Vector2>();
  // The point is looked up when the step runs, not when the line is parsed. The release step reads
  // the stored copy, so it lands where the press did even if the target has moved since.
  Push([locate, at] {
    const auto point = locate();
    if (!point) return Result::Now;
    *at = *point;
    engine::Input::InjectTouch(engine::TouchPhase::Began, *at);
    return Result::NextFrame;
  });
  Push([at] {
    engine::Input::InjectTouch(engine::TouchPhase::Ended, *at);
    return Result::NextFrame;
  });
}

bool ScriptRunner::Parse(const std::string& line, std::string& error) {
  std::vector<std::string> w = Words(line);
  // True with nothing queued lets Tick go on to the next line within the same frame.
  if (w.empty() || w[0][0] == '#') return true;
  const ScriptCommand* command = ScriptCommand::Find(w[0]);
  if (!command) {
    error = "unknown command \"" + w[0] + "\"";
    return false;
  }
  w.erase(w.begin());
  return command->parse(*this, w, error);
}

bool ScriptRunner::Tick() {
  while (!failed_ && !done_) {
    if (steps_.empty()) {
      if (next_ >= lines_.size()) {
        done_ = true;
        break;
      }
      line_ = int(++next_);
      std::string error;
      if (!Parse(lines_[next_ - 1], error)) {
        Fail(error);
        break;
      }
      continue;
    }
    const Result r = steps_.front()();
    // Fail has already emptied the queue, so the pop below must not be reached.
    if (failed_) break;
    // The step stays at the front and is called again next frame, so what it must remember has to
    // live in its captures.
    if (r == Result::Again) return false;
    steps_.pop_front();
    if (r == Result::NextFrame) return false;
  }
  return true;
}
