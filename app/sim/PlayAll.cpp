/*
 * Plays the chosen levels of one or more sets in turn within a single process, and prints a line
 * for each and a closing count. The arguments are checked before the first level starts, so bad
 * input returns 2 with nothing played. Each level goes through PlayAlone with the same seed and a
 * new store, and a fault reported by one does not keep the next from being played.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"
#include "app/sim/Play.h"
#include "engine/Resources.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "morvi-sim playall: %s\n", message.c_str());
  return 2;
}

}  // namespace

int RunPlayAll(const std::vector<std::string>& args) {
  std::string botName = "greedy";
  std::vector<std::string> sets;
  std::uint32_t seed = 1;
  Ranges ranges;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The options here all take a value, so a last argument without one is refused whatever it is.
    if (i + 1 >= args.size()) return Fail("unexpected argument \"" + a + "\"");
    const std::string& v = args[++i];
    if (a == "--bot") {
      botName = v;
    } else if (a == "--seed") {
      if (!ParseSeed(v, seed)) return Fail("--seed wants a number, got \"" + v + "\"");
    } else if (a == "--levels") {
      if (!ParseRanges(v, ranges)) return Fail("--levels wants N, A-B or a list of them, got \"" + v + "\"");
    } else if (a == "--set") {
      if (!GameSceneLevel::SetFolder(v)) return Fail("unknown level set \"" + v + "\" (Zumbrel or Levels)");
      sets.push_back(v);
    } else {
      return Fail("unexpected argument \"" + a + "\"");
    }
  }
  const std::optional<sim::Bot> bot = sim::BotNamed(botName);
  if (!bot) return Fail("unknown bot \"" + botName + "\" (first, greedy or goal)");
  if (sets.empty()) sets = {"Zumbrel", "Levels"};

  int levels = 0, won = 0, lost = 0, faults = 0;
  for (const std::string& set : sets) {
    // The names were checked while the arguments were read, or are the two defaults, so the result
    // is dereferenced without a test.
    const std::string folder = *GameSceneLevel::SetFolder(set);
    for (int number : LevelNumbers(folder)) {
      if (!ranges.Holds(number)) continue;
      ++levels;
      const sim::Outcome outcome = PlayAlone(set, number, seed, *bot);
      const std::string& error = outcome.error;
      if (!error.empty()) {
        // A fault counts as neither won nor lost, so levels is the sum of the other three
        // counters.
        ++faults;
        std::printf("%s/level_%d: error: %s\n", folder.c_str(), number, error.c_str());
        continue;
      }
      (outcome.won ? won : lost) += 1;
      std::printf("%s/level_%d: %s\n", folder.c_str(), number, sim::ToJson(outcome).c_str());
      std::fflush(stdout);
    }
  }
  std::printf("levels: %d, won: %d, lost: %d, errors: %d\n", levels, won, lost, faults);
  return faults > 0 ? 1 : 0;
}
