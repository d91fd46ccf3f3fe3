// What a headless run pays for its levels: one shipped level played by the greedy bot from
// `play`'s start to its end (a new player's data, the scene built, the level played, the world
// reset), and `playall` of both sets in one process. Each reports the process's CPU seconds per
// level with the share the kernel took (file opens, syncs). The first level of a process pays for
// reading the templates; the figures are the levels after it, as `playall` plays them.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "app/sim/LevelRun.h"
#include "app/sim/Play.h"
#include "bench/BenchSetup.h"
#include "rule/scene/GameSceneLevel.h"

namespace {

struct Cpu {
  double user = 0, kernel = 0;
  static Cpu Now() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) * 1e-6,
            double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6};
  }
};

void Setup() {
  BenchSetup("/tmp/morvi-bench-headless-prefs.db");
  static bool warm = false;
  if (warm) return;
  warm = true;
  // The process's first level, which reads every template.
  PlayAlone("Levels", 1, 1, sim::Bot::greedy);
}

void Report(benchmark::State& state, const Cpu& start, long levels, long frames) {
  const Cpu end = Cpu::Now();
  const double user = end.user - start.user, kernel = end.kernel - start.kernel;
  const double n = levels > 0 ? double(levels) : 1;
  state.counters["cpu_ms_per_level"] = (user + kernel) / n * 1e3;
  state.counters["kernel_share_pct"] = user + kernel > 0 ? kernel / (user + kernel) * 100 : 0;
  state.counters["cpu_s"] = benchmark::Counter(user + kernel, benchmark::Counter::kAvgIterations);
  state.counters["frames_per_level"] = double(frames) / n;
}

// Level 3 of "Levels", seed 1: as `morvi-sim play --level 3 --set Levels --bot greedy` plays it,
// without the process's own start.
void BM_PlayLevel(benchmark::State& state) {
  Setup();
  long levels = 0, frames = 0;
  const Cpu start = Cpu::Now();
  for (auto _ : state) {
    const sim::Outcome outcome = PlayAlone("Levels", 3, 1, sim::Bot::greedy);
    if (!outcome.error.empty()) state.SkipWithError(outcome.error.c_str());
    frames += outcome.frames;
    ++levels;
  }
  Report(state, start, levels, frames);
}
BENCHMARK(BM_PlayLevel)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(40);

// Every level of both sets, seed 1, as `morvi-sim playall --bot greedy --seed 1` plays them.
void BM_PlayAllBothSets(benchmark::State& state) {
  Setup();
  long levels = 0, frames = 0;
  const Cpu start = Cpu::Now();
  for (auto _ : state) {
    for (const char* set : {"Zumbrel", "Levels"})
      for (int number : LevelNumbers(*GameSceneLevel::SetFolder(set))) {
        const sim::Outcome outcome = PlayAlone(set, number, 1, sim::Bot::greedy);
        frames += outcome.frames;
        ++levels;
      }
  }
  Report(state, start, levels, frames);
  state.counters["levels"] = benchmark::Counter(double(levels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayAllBothSets)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->Iterations(1);

}  // namespace
