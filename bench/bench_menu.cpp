// The window at rest: the menu a new player comes to (the intro skipped, the first level left
// from its pause panel), and the shop popup opened on it. Each runs under a display (xvfb-run -a)
// with SDL's software renderer and reports, over 600 frames at rest (10 s of the fixed 1/60 s),
// the CPU per frame of the whole loop (the world's step and the drawing) with the share of a core
// that makes at 60 frames a second, and the pixels drawn per frame. `_whole` runs draw every
// changed frame whole, as the window did before it drew only the region that changed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/common/Bootstrap.h"
#include "app/common/GameApp.h"
#include "app/common/ScriptRunner.h"
#include "app/common/WindowLoop.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/ChangedFrameBackend.h"
#include "kit/content/Content.h"

namespace {

constexpr const char* kToMenu =
    "until scene VideoPlayer 10\n"
    "click BtnSkip\n"
    "until scene Game 2\n"
    "wait 2\n"
    "click BtnPause\n"
    "click PopupPause/Panel/BtnQuit\n"
    "until scene MenuScene 5\n"
    "wait 4\n";
constexpr const char* kToShop =
    "click BtnShowStore\n"
    "until popup PopupShop 3\n"
    "wait 2\n";
constexpr int kRestFrames = 600;

double Cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void AtRest(benchmark::State& state, const std::string& script, bool regions) {
  static bool registered = false;
  if (!registered) {
    registered = true;
    engine::Log::SetLevel(engine::LogLevel::Error);
    RegisterAllTypes();
    Content::StartRuntime();
  }
  double cpuPerFrame = 0, pixelsPerFrame = 0, regionFrames = 0;
  for (auto _ : state) {
    // A new player's data every run.
    const std::string data = "/tmp/morvi-bench-menu-" + std::to_string(::getpid());
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    std::filesystem::create_directories(data, ignored);
    ::setenv("MORVI_DATA_DIR", data.c_str(), 1);
    engine::PlayerPrefs::SetPath(data + "/prefs.db");
    const std::string file = data + "/script.txt";
    std::ofstream(file) << script;
    ScriptRunner runner;
    runner.print = [](const std::string&) {};
    std::string error;
    if (!runner.Load(file, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    bool scriptDone = false;
    WindowLoop::Options options;
    options.program = "bench_menu";
    options.regions = regions;
    int rest = -1;  // frames at rest counted so far; -1 while the script runs
    double startCpu = 0, startPixels = 0;
    int startRegion = 0;
    options.until = [&] {
      if (!scriptDone) {
        if (!runner.Tick()) return false;
        scriptDone = true;
      }
      return rest >= kRestFrames;
    };
    options.afterFrame = [&](const engine::ChangedFrameBackend& gate) {
      if (rest < 0) {
        if (!scriptDone) return;
        rest = 0;
        startCpu = Cpu();
        startPixels = gate.pixelsDrawn();
        startRegion = gate.framesDrawnInRegion();
        return;
      }
      if (++rest == kRestFrames) {
        cpuPerFrame = (Cpu() - startCpu) / kRestFrames;
        pixelsPerFrame = (gate.pixelsDrawn() - startPixels) / kRestFrames;
        regionFrames = double(gate.framesDrawnInRegion() - startRegion);
      }
    };
    bool booted = true;
    const int code = WindowLoop::Run(options, [&] { booted = GameApp::Boot(error); });
    engine::PlayerPrefs::SetPath(":memory:");
    std::filesystem::remove_all(data, ignored);
    if (code != 0 || !booted || runner.failed() || rest < kRestFrames) {
      state.SkipWithError(runner.failed() ? runner.error().c_str() : "no window, or the script did not reach rest");
      return;
    }
  }
  state.counters["cpu_us_per_frame"] = cpuPerFrame * 1e6;
  state.counters["core_pct_at_60fps"] = cpuPerFrame * 60 * 100;
  state.counters["pixels_per_frame"] = pixelsPerFrame;
  state.counters["frames_in_region"] = regionFrames;
}

void BM_MenuAtRest(benchmark::State& state) { AtRest(state, kToMenu, true); }
void BM_MenuAtRest_whole(benchmark::State& state) { AtRest(state, kToMenu, false); }
void BM_ShopPopupAtRest(benchmark::State& state) { AtRest(state, std::string(kToMenu) + kToShop, true); }
void BM_ShopPopupAtRest_whole(benchmark::State& state) { AtRest(state, std::string(kToMenu) + kToShop, false); }
BENCHMARK(BM_MenuAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuAtRest_whole)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopPopupAtRest)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopPopupAtRest_whole)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
