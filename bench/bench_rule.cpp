// Tap rule costs on a 9 x 9 board: finding every group, the move search of the shuffle, and a
// whole 25-move level played by the greedy bot headless (all frames), with the frame rate of
// the headless loop.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <string>

#include "app/common/Bootstrap.h"
#include "app/sim/LevelRun.h"
#include "board/contents/ISlotContent.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "kit/content/Content.h"
#include "rule/MatchClickRule.h"
#include "rule/scene/LevelScene.h"

namespace {

// A 9 x 9 level of 25 moves; `colour` gives the design colour of (x, y), 100 lets the session
// choose. The star scores are out of reach, so the level runs until its moves are spent.
std::string Level(int (*color)(int, int)) {
  std::string text =
      "<level type=\"MatchClickRule\" bonus=\"BombsBonus\" number=\"4\" deep=\"0\" deepHeight=\"12\" tazletsizeW=\"3\" "
      "tazletsizeH=\"3\" fullFragment=\"0\" maxCreatedFragment=\"0\" beforeSolveMaxFragment=\"0\" "
      "createdSameFragment=\"false\" color=\"5\" size=\"(9, 9)\" star1=\"100000\" star2=\"200000\" star3=\"300000\" "
      "moves=\"25\" path=\"\">\n<parameters />\n<goals><goal type=\"StarsGoal\" /></goals>\n<extensions />\n<slots>\n";
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
      if (y == 8) text += "<c name=\"Generator\" type=\"2\" />";
      text += "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"" + std::to_string(color(x, y)) +
              "\" /></c></slot>\n";
    }
  return text + "</slots>\n</level>\n";
}

// Random start colours of three colours (many groups), and a board with no move at all.
int Mixed(int x, int y) { return (x * 7 + y * 3 + (x * y) % 4) % 3; }
int NoMove(int x, int y) { return (x + 2 * y) % 5; }

struct Scene {
  std::unique_ptr<LevelScene> harness;
  explicit Scene(int (*color)(int, int), std::uint32_t seed = 1) {
    LevelScene::ResetWorld();
    engine::Random::InitState(seed);
    harness = std::make_unique<LevelScene>();
    harness->StartText(Level(color), "bench");
    // Until the board is built and the rule waits.
    for (int i = 0; i < 3000 && !harness->ReadyForTap(); ++i) harness->Step();
  }
  ~Scene() {
    harness.reset();
    LevelScene::ResetWorld();
  }
};

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::SetLevel(engine::LogLevel::Error);
  RegisterAllTypes();
  Content::StartRuntime();
  engine::PlayerPrefs::SetPath("/tmp/morvi-bench-rule-prefs.db");
}

void BM_FindMoves9x9(benchmark::State& state) {
  Setup();
  Scene scene(Mixed);
  size_t groups = 0;
  for (auto _ : state) {
    auto found = MatchClickRule::FindMoves();
    groups = found.size();
    benchmark::DoNotOptimize(found);
  }
  state.counters["groups"] = double(groups);
}
BENCHMARK(BM_FindMoves9x9);

void BM_MoveSearch9x9NoMove(benchmark::State& state) {
  Setup();
  Scene scene(NoMove);
  // The level shuffled its start board into one with a move; paint it back into none, so the
  // search looks at every slot and then at every live object for a bomb.
  for (const auto& [pos, ref] : Slot::allActive)
    if (Slot* s = ref.get(); s && s->chip())
      ISlotContent::Repaint(s->chip(), ItemColorUtils::physiscalColors[size_t(NoMove(pos.x, pos.y))]);
  LevelRule* rule = scene.harness->rule();
  bool any = true;
  for (auto _ : state) {
    any = rule->IsThereAnyMoves();
    benchmark::DoNotOptimize(any);
  }
  state.counters["moves"] = any ? 1 : 0;
}
BENCHMARK(BM_MoveSearch9x9NoMove);

void BM_GreedyLevel9x9(benchmark::State& state) {
  Setup();
  long frames = 0;
  double cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LevelScene::ResetWorld();
    engine::Random::InitState(1);
    auto harness = std::make_unique<LevelScene>();
    harness->StartText(Level([](int, int) { return 100; }), "bench");
    state.ResumeTiming();
    const std::clock_t start = std::clock();
    const sim::Outcome outcome = sim::Play(*harness, sim::Bot::greedy);
    cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
    frames += outcome.frames;
    state.PauseTiming();
    if (!outcome.error.empty()) state.SkipWithError(outcome.error.c_str());
    harness.reset();
    LevelScene::ResetWorld();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
  state.counters["fps"] = cpu > 0 ? double(frames) / cpu : 0;
}
BENCHMARK(BM_GreedyLevel9x9)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
