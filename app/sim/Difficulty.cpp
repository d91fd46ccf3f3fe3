/*
 * Plays each chosen level once per seed with one bot, then prints a line per level and a summary
 * of them all. RunDifficulty reads the options as name and value pairs, gathers level sets and
 * design folders into one task list, and hands that list to PlayInWorkers. The results come back
 * as one flat array and are matched to levels and seeds by position alone, so the list must keep
 * its order until the report is done. Bad arguments and unreadable designs end the run before the
 * first play.
 */
#include "app/sim/Difficulty.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"
#include "app/sim/Play.h"
#include "app/sim/Workers.h"
#include "engine/Resources.h"
#include "rule/scene/GameSceneLevel.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "morvi-sim difficulty: %s\n", message.c_str());
  return 2;
}

// The "level_N.xml" files of a folder on disk, by number.
std::optional<std::map<int, std::filesystem::path>> DesignFiles(const std::string& folder, std::string& error) {
  // With an error code a missing or unreadable folder becomes a message instead of an exception.
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) {
    error = "cannot read the folder \"" + folder + "\": " + ec.message();
    return std::nullopt;
  }
  // Directory order is unspecified; the map sorts by number, so level 2 comes before level 10 and
  // the report keeps a stable order.
  std::map<int, std::filesystem::path> files;
  for (const auto& entry : it) {
    const std::filesystem::path& path = entry.path();
    const std::string stem = path.stem().string();
    std::optional<int> n;
    // The prefix test comes first so that substr(6) cannot start past the end of the name.
    // "level_12.xml" has the stem "level_12" and is stored under 12.
    if (path.extension() == ".xml" && stem.rfind("level_", 0) == 0 && ParseNumber(stem.substr(6), n)) files[*n] = path;
  }
  return files;
}

// "N" (seeds 1 to N) or "A-B" (A to B, A from 1).
std::optional<Seeds> ParseSeeds(const std::string& text) {
  std::optional<int> a, b;
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!ParseNumber(text, a) || *a < 1) return std::nullopt;
    return Seeds{1, *a};
  }
  if (!ParseNumber(text.substr(0, dash), a) || !ParseNumber(text.substr(dash + 1), b) || *a < 1 || *b < *a)
    return std::nullopt;
  // Seeds holds the first seed and a count, and both ends belong to the range: "101-120" gives 101
  // and 20.
  return Seeds{*a, *b - *a + 1};
}

// The bound is exclusive: a win in 4 taps is reported, one in 5 is not.
constexpr int kFewTaps = 5;

// Takes a copy, so sorting leaves the caller's list alone. The result is "-" when no play of the
// level finished without an error.
std::string Median(std::vector<int> values) {
  if (values.empty()) return "-";
  std::sort(values.begin(), values.end());
  // An odd count has one middle value; an even count averages the two around the middle, so 3 and
  // 8 give "5.5" and 4 and 6 give "5".
  const size_t mid = values.size() / 2;
  char text[32];
  if (values.size() % 2) std::snprintf(text, sizeof text, "%d", values[mid]);
  else std::snprintf(text, sizeof text, "%g", (double(values[mid - 1]) + values[mid]) / 2);
  return text;
}

// "20" for seeds 1-20, "101-120" for another range.
std::string SeedsText(Seeds seeds) {
  if (seeds.first == 1) return std::to_string(seeds.count);
  return std::to_string(seeds.first) + "-" + std::to_string(seeds.first + seeds.count - 1);
}

}  // namespace

int RunDifficulty(const std::vector<std::string>& args) {
  std::string botName = "greedy";
  std::vector<std::string> sets, folders;
  Ranges ranges;
  Seeds seeds;
  long cores = ::sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf returns -1 when it cannot tell the number of cores; one job is used then.
  int jobs = cores > 0 ? int(cores) : 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Each option takes a value, so an argument left without a partner is refused before its name
    // is looked at.
    if (i + 1 >= args.size()) return Fail("unexpected argument \"" + a + "\"");
    const std::string& v = args[++i];
    std::optional<int> n;
    if (a == "--bot") {
      botName = v;
    } else if (a == "--seeds") {
      const std::optional<Seeds> parsed = ParseSeeds(v);
      if (!parsed) return Fail("--seeds wants N or A-B (from 1), got \"" + v + "\"");
      seeds = *parsed;
    } else if (a == "--jobs") {
      if (!ParseNumber(v, n) || *n < 1) return Fail(a + " wants a number from 1, got \"" + v + "\"");
      jobs = *n;
    } else if (a == "--set") {
      const std::optional<std::string> folder = GameSceneLevel::SetFolder(v);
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
  if (!bot) return Fail("unknown bot \"" + botName + "\" (first, greedy or goal)");
  // The default sets apply only when neither option was given; --dir alone plays just that folder.
  if (sets.empty() && folders.empty()) sets = {"ZumbrelLevels", "Levels"};

  std::vector<PlayTask> levels;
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
      // A design from disk carries its text and an empty set name; a level of a set carries the
      // set name and no text.
      levels.push_back({folder + "/level_" + std::to_string(number), {}, std::move(*text), number});
    }
  }
  // The summary divides by the number of plays, so an empty selection has to stop here.
  if (levels.empty()) return Fail("no level to play");

  const std::vector<PlayResult> plays = PlayInWorkers(levels, seeds, *bot, jobs);

  int won = 0, neverWon = 0, below5 = 0, firstBelow90 = 0, quick = 0, errors = 0;
  for (size_t l = 0; l < levels.size(); ++l) {
    int wins = 0, failed = 0;
    std::string firstError;
    std::vector<int> movesLeft, scores;
    int fewest = 0;  // the fewest taps of a win
    for (int s = 0; s < seeds.count; ++s) {
      // Results lie level by level, seeds in order within each: with 20 seeds, level index 2 and
      // seed index 3 are at 43.
      const PlayResult& p = plays[l * size_t(seeds.count) + size_t(s)];
      if (!p.error.empty()) {
        if (failed++ == 0) firstError = "seed " + std::to_string(seeds.first + s) + ": " + p.error;
        // A failed play stays out of the medians but still counts in the divisor of the win rate,
        // so it weighs like a play not won.
        continue;
      }
      wins += p.won ? 1 : 0;
      // Zero stands for no win so far, so the first win always replaces it.
      if (p.won && (fewest == 0 || p.movesUsed < fewest)) fewest = p.movesUsed;
      movesLeft.push_back(p.movesLeft);
      scores.push_back(p.score);
    }
    won += wins;
    errors += failed;
    neverWon += wins == 0 ? 1 : 0;
    // Whole numbers avoid rounding at the limit: with 20 seeds, 0 wins is below 5%, while 1 win
    // gives 20 < 20 and is not.
    below5 += wins * 20 < seeds.count ? 1 : 0;
    // The same method for 90%: of 20 seeds, 17 wins give 170 < 180 and count, 18 wins do not.
    firstBelow90 += levels[l].number <= 20 && wins * 10 < seeds.count * 9 ? 1 : 0;
    std::printf("%s: win %.0f%% (%d/%d), moves left %s, score %s", levels[l].label.c_str(), 100.0 * wins / seeds.count,
                wins, seeds.count, Median(movesLeft).c_str(), Median(scores).c_str());
    // Past the first levels, a win in so few taps asks for no thought.
    if (levels[l].number > 10 && fewest > 0 && fewest < kFewTaps) {
      std::printf(", won in %d taps", fewest);
      ++quick;
    }
    if (failed) std::printf(", errors %d: %s", failed, firstError.c_str());
    std::printf("\n");
  }
  const size_t count = plays.size();
  std::printf(
      "bot: %s, levels: %zu, seeds: %s, plays: %zu, won: %d (%.1f%%), never won: %d, below 5%%: %d, first 20 below "
      "90%%: %d, "
      "won in under %d taps past level 10: %d, errors: %d\n",
      botName.c_str(), levels.size(), SeedsText(seeds).c_str(), count, won, 100.0 * won / double(count), neverWon,
      below5, firstBelow90, kFewTaps, quick, errors);
  // The report is printed in full even when plays failed; the exit code tells the caller.
  return errors > 0 ? 1 : 0;
}
