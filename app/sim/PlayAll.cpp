#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"
#include "rule/scene/LevelScene.h"
#include "app/sim/Play.h"
#include "engine/Resources.h"
#include "kit/values/PlayRandom.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "morvi-sim playall: %s\n", message.c_str());
  return 2;
}

// The level numbers of a folder's "level_N" files, ascending.
std::vector<int> LevelNumbers(const std::string& folder) {
  std::vector<int> numbers;
  for (const std::string& name : engine::Resources::List(folder)) {
    const std::string stem = name.substr(0, name.find('.'));
    if (stem.rfind("level_", 0) != 0) continue;
    std::optional<int> n;
    if (ParseNumber(stem.substr(6), n)) numbers.push_back(*n);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace

int RunPlayAll(const std::vector<std::string>& args) {
  std::string botName = "greedy";
  std::vector<std::string> sets;
  std::uint32_t seed = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return Fail("unexpected argument \"" + a + "\"");
    const std::string& v = args[++i];
    if (a == "--bot") {
      botName = v;
    } else if (a == "--seed") {
      if (!ParseSeed(v, seed)) return Fail("--seed wants a number, got \"" + v + "\"");
    } else if (a == "--set") {
      if (!LevelScene::SetFolder(v)) return Fail("unknown level set \"" + v + "\" (Zumbrel or Levels)");
      sets.push_back(v);
    } else {
      return Fail("unexpected argument \"" + a + "\"");
    }
  }
  const std::optional<sim::Bot> bot = sim::BotNamed(botName);
  if (!bot) return Fail("unknown bot \"" + botName + "\" (first or greedy)");
  if (sets.empty()) sets = {"Zumbrel", "Levels"};

  int levels = 0, won = 0, lost = 0, faults = 0;
  for (const std::string& set : sets) {
    const std::string folder = *LevelScene::SetFolder(set);
    for (int number : LevelNumbers(folder)) {
      ++levels;
      // Every level starts as it would alone: a new player's data, the streams seeded afresh.
      PlayData data;
      SeedRandomStreams(seed);
      std::string error;
      sim::Outcome outcome;
      {
        LevelScene harness;
        if (harness.ok() && harness.StartLevel(number, set)) {
          outcome = sim::Play(harness, bot);
          error = outcome.error;
        } else {
          error = harness.errors.empty() ? "the level does not start" : harness.errors.front();
        }
      }
      LevelScene::ResetWorld();
      if (!error.empty()) {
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
