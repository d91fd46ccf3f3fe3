#include "app/sim/Difficulty.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"
#include "app/sim/Play.h"
#include "engine/Resources.h"
#include "rule/scene/LevelScene.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "morvi-sim difficulty: %s\n", message.c_str());
  return 2;
}

// A level to play: a shipped set's level, or a design file's text.
struct Level {
  std::string label;  // "ZumbrelLevels/level_7"
  std::string set;    // empty for a design file
  std::string text;   // the design file's text
  int number = 0;
};

// How one play ended, as a worker hands it back.
struct Play {
  bool won = false;
  int movesLeft = 0;
  int score = 0;
  std::string error;
};

// The "level_N.xml" files of a folder on disk, by number.
std::optional<std::map<int, std::filesystem::path>> DesignFiles(const std::string& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    error = "cannot read the folder \"" + folder + "\": " + ec.message();
    return std::nullopt;
  }
  std::map<int, std::filesystem::path> files;
  for (const auto& entry : it) {
    const std::filesystem::path& path = entry.path();
    const std::string stem = path.stem().string();
    std::optional<int> n;
    if (path.extension() == ".xml" && stem.rfind("level_", 0) == 0 && ParseNumber(stem.substr(6), n)) files[*n] = path;
  }
  return files;
}

// A worker's report: "won movesLeft score" and the error on the rest of the line.
std::string Encode(const sim::Outcome& o) {
  std::string error = o.error.substr(0, 1000);
  std::replace(error.begin(), error.end(), '\n', ' ');
  // What the goals left over, before the end bonus spends it.
  const int movesLeft = std::max(0, o.movesAtStart - o.movesUsed);
  return std::to_string(o.won ? 1 : 0) + " " + std::to_string(movesLeft) + " " + std::to_string(o.score) + " " + error;
}

bool Decode(const std::string& text, Play& into) {
  int won = 0, consumed = 0;
  if (std::sscanf(text.c_str(), "%d %d %d %n", &won, &into.movesLeft, &into.score, &consumed) != 3) return false;
  into.won = won == 1;
  into.error = text.substr(size_t(consumed));
  return true;
}

[[noreturn]] void RunWorker(const Level& level, std::uint32_t seed, sim::Bot bot, int out) {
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

// Plays task i (level i / seeds, seed i % seeds + 1) of every task in forked workers, at most
// `jobs` at a time.
std::vector<Play> PlayAll(const std::vector<Level>& levels, int seeds, sim::Bot bot, int jobs) {
  const size_t count = levels.size() * size_t(seeds);
  std::vector<Play> plays(count);
  struct Running {
    size_t task;
    int fd;
  };
  std::map<pid_t, Running> running;
  // Every worker starts from the templates built once here, as the levels of `playall` after its
  // first do (a worker that finds one of their files changed builds them afresh).
  {
    PlayData data;
    LevelScene warm;
  }
  LevelScene::ResetWorldKeepingTemplates();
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
        RunWorker(levels[task / size_t(seeds)], std::uint32_t(task % size_t(seeds) + 1), bot, ends[1]);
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
    Play& play = plays[r.task];
    if (WIFSIGNALED(status)) {
      play.error = "the play crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Decode(report, play)) {
      play.error = "the worker ended without a report";
    }
  }
  return plays;
}

std::string Median(std::vector<int> values) {
  if (values.empty()) return "-";
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  char text[32];
  if (values.size() % 2) std::snprintf(text, sizeof text, "%d", values[mid]);
  else std::snprintf(text, sizeof text, "%g", (double(values[mid - 1]) + values[mid]) / 2);
  return text;
}

}  // namespace

int RunDifficulty(const std::vector<std::string>& args) {
  std::string botName = "greedy";
  std::vector<std::string> sets, folders;
  Ranges ranges;
  int seeds = 20;
  long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  int jobs = cores > 0 ? int(cores) : 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return Fail("unexpected argument \"" + a + "\"");
    const std::string& v = args[++i];
    std::optional<int> n;
    if (a == "--bot") {
      botName = v;
    } else if (a == "--seeds" || a == "--jobs") {
      if (!ParseNumber(v, n) || *n < 1) return Fail(a + " wants a number from 1, got \"" + v + "\"");
      (a == "--seeds" ? seeds : jobs) = *n;
    } else if (a == "--set") {
      const std::optional<std::string> folder = LevelScene::SetFolder(v);
      if (!folder) return Fail("unknown level set \"" + v + "\" (Zumbrel or Levels)");
      sets.push_back(*folder);
    } else if (a == "--dir") {
      folders.push_back(v);
    } else if (a == "--levels") {
      if (!ParseRanges(v, ranges)) return Fail("--levels wants N, A-B or a list of them, got \"" + v + "\"");
    } else {
      return Fail("unexpected argument \"" + a + "\"");
    }
  }
  const std::optional<sim::Bot> bot = sim::BotNamed(botName);
  if (!bot) return Fail("unknown bot \"" + botName + "\" (first or greedy)");
  if (sets.empty() && folders.empty()) sets = {"ZumbrelLevels", "Levels"};

  std::vector<Level> levels;
  for (const std::string& set : sets)
    for (int number : LevelNumbers(set))
      if (ranges.Holds(number)) levels.push_back({set + "/level_" + std::to_string(number), set, {}, number});
  for (std::string folder : folders) {
    std::string error;
    const auto files = DesignFiles(folder, error);
    if (!files) return Fail(error);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    for (const auto& [number, path] : *files) {
      if (!ranges.Holds(number)) continue;
      std::optional<std::string> text = engine::ReadFile(path.string(), &error);
      if (!text) return Fail(error);
      levels.push_back({folder + "/level_" + std::to_string(number), {}, std::move(*text), number});
    }
  }
  if (levels.empty()) return Fail("no level to play");

  const std::vector<Play> plays = PlayAll(levels, seeds, *bot, jobs);

  int won = 0, neverWon = 0, below5 = 0, firstBelow80 = 0, errors = 0;
  for (size_t l = 0; l < levels.size(); ++l) {
    int wins = 0, failed = 0;
    std::string firstError;
    std::vector<int> movesLeft, scores;
    for (int s = 0; s < seeds; ++s) {
      const Play& p = plays[l * size_t(seeds) + size_t(s)];
      if (!p.error.empty()) {
        if (failed++ == 0) firstError = "seed " + std::to_string(s + 1) + ": " + p.error;
        continue;
      }
      wins += p.won ? 1 : 0;
      movesLeft.push_back(p.movesLeft);
      scores.push_back(p.score);
    }
    won += wins;
    errors += failed;
    neverWon += wins == 0 ? 1 : 0;
    below5 += wins * 20 < seeds ? 1 : 0;
    firstBelow80 += levels[l].number <= 10 && wins * 5 < seeds * 4 ? 1 : 0;
    std::printf("%s: win %.0f%% (%d/%d), moves left %s, score %s", levels[l].label.c_str(), 100.0 * wins / seeds, wins,
                seeds, Median(movesLeft).c_str(), Median(scores).c_str());
    if (failed) std::printf(", errors %d: %s", failed, firstError.c_str());
    std::printf("\n");
  }
  const size_t count = plays.size();
  std::printf(
      "levels: %zu, seeds: %d, plays: %zu, won: %d (%.1f%%), never won: %d, below 5%%: %d, first 10 below 80%%: %d, "
      "errors: %d\n",
      levels.size(), seeds, count, won, 100.0 * won / double(count), neverWon, below5, firstBelow80, errors);
  return errors > 0 ? 1 : 0;
}
