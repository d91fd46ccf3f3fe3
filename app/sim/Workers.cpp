#include "app/sim/Workers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/sim/Play.h"
#include "rule/scene/GameSceneLevel.h"

namespace {

// A worker's report: "won movesLeft movesUsed score" and the error on the rest of the line.
std::string Encode(const sim::Outcome& o) {
  std::string error = o.error.substr(0, 1000);
  std::replace(error.begin(), error.end(), '\n', ' ');
  // What the goals left over, before the end bonus spends it.
  const int movesLeft = std::max(0, o.movesAtStart - o.movesUsed);
  return std::to_string(o.won ? 1 : 0) + " " + std::to_string(movesLeft) + " " + std::to_string(o.movesUsed) + " " +
         std::to_string(o.score) + " " + error;
}

bool Decode(const std::string& text, PlayResult& into) {
  int won = 0, consumed = 0;
  if (std::sscanf(text.c_str(), "%d %d %d %d %n", &won, &into.movesLeft, &into.movesUsed, &into.score, &consumed) != 4)
    return false;
  into.won = won == 1;
  into.error = text.substr(size_t(consumed));
  return true;
}

[[noreturn]] void RunWorker(const PlayTask& level, std::uint32_t seed, sim::Bot bot, int out) {
  const sim::Outcome outcome = level.set.empty() ? PlayAloneText(level.text, level.label, seed, bot)
                                                 : PlayAlone(level.set, level.number, seed, bot);
  PlayData::EndProcess();
  const std::string report = Encode(outcome);
  const char* at = report.data();
  size_t left = report.size();
  while (left > 0) {
    const ssize_t n = ::write(out, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ::_exit(3);
    at += n;
    left -= size_t(n);
  }
  ::close(out);
  // Nothing of the runner's own is torn down in a worker.
  ::_exit(0);
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    text.append(buffer, size_t(n));
  }
  return text;
}

// "played P of T plays" on standard error, over the line before, when that is a terminal: a long
// report shows that it moves.
class Progress {
 public:
  explicit Progress(size_t total) : total_(total), shown_(::isatty(STDERR_FILENO) == 1) {}
  void Played(size_t done) {
    if (!shown_) return;
    const size_t percent = total_ ? done * 100 / total_ : 100;
    if (percent == last_ && done != total_) return;
    last_ = percent;
    std::fprintf(stderr, "\rmorvi-sim difficulty: played %zu of %zu (%zu%%)", done, total_, percent);
    std::fflush(stderr);
  }
  ~Progress() {
    if (shown_) std::fprintf(stderr, "\r\033[K");
  }

 private:
  size_t total_;
  bool shown_;
  size_t last_ = size_t(-1);
};

}  // namespace

// Plays task i (level i / count, seed first + i % count) of every task in forked workers, at
// most `jobs` at a time.
std::vector<PlayResult> PlayInWorkers(const std::vector<PlayTask>& levels, Seeds seeds, sim::Bot bot, int jobs) {
  const size_t count = levels.size() * size_t(seeds.count);
  Progress progress(count);
  size_t done = 0;
  std::vector<PlayResult> plays(count);
  struct Running {
    size_t task;
    int fd;
  };
  std::map<pid_t, Running> running;
  // Every worker starts from the templates built once here, as the levels of `playall` after its
  // first do (a worker that finds one of their files changed builds them afresh).
  {
    PlayData data;
    GameSceneLevel warm;
  }
  GameSceneLevel::ResetWorldKeepingTemplates();
  std::fflush(nullptr);
  size_t next = 0;
  while (next < count || !running.empty()) {
    while (next < count && running.size() < size_t(jobs)) {
      const size_t task = next;
      int ends[2];
      if (::pipe(ends) != 0) {
        if (!running.empty()) break;
        plays[next++].error = std::string("cannot start a worker: ") + std::strerror(errno);
        continue;
      }
      const pid_t pid = ::fork();
      if (pid == 0) {
        ::close(ends[0]);
        RunWorker(levels[task / size_t(seeds.count)], std::uint32_t(seeds.first + int(task % size_t(seeds.count))), bot,
                  ends[1]);
      }
      ::close(ends[1]);
      if (pid < 0) {
        ::close(ends[0]);
        if (!running.empty()) break;  // wait for a worker to end, then try again
        plays[next++].error = std::string("cannot start a worker: ") + std::strerror(errno);
        continue;
      }
      running[pid] = {task, ends[0]};
      ++next;
    }
    if (running.empty()) continue;
    // A worker's report (at most about a kilobyte) fits the pipe's buffer, so it is read once
    // the worker has ended.
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      for (auto& [p, r] : running) {
        ::close(r.fd);
        plays[r.task].error = "lost the worker";
      }
      running.clear();
      continue;
    }
    const auto it = running.find(pid);
    if (it == running.end()) continue;
    const Running r = it->second;
    running.erase(it);
    const std::string report = ReadAll(r.fd);
    ::close(r.fd);
    PlayResult& play = plays[r.task];
    if (WIFSIGNALED(status)) {
      play.error = "the play crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Decode(report, play)) {
      play.error = "the worker ended without a report";
    }
    progress.Played(++done);
  }
  return plays;
}
