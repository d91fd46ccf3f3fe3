// The session saved after every tap, on a shipped level at rest (level 142, about 14.6k bytes of
// text): the whole save (the text, its check sum, both keys and the commit to the file), and the
// text with its check sum alone. `was_us` is the figure before the save was made cheaper.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchSetup.h"
#include "board/session/SessionInfo.h"
#include "engine/PlayerPrefs.h"
#include "kit/profile/UserUtils.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"

namespace {

struct Scene {
  std::unique_ptr<GameSceneLevel> game;
  Scene() {
    BenchSetup("/tmp/morvi-bench-session-prefs.db");
    GameSceneLevel::ResetWorld();
    SeedRandomStreams(1);
    game = std::make_unique<GameSceneLevel>();
    game->StartLevel(142, "Levels");
    for (int i = 0; i < 3000 && !game->ReadyForTap(); ++i) game->Step();
  }
  ~Scene() {
    game.reset();
    GameSceneLevel::ResetWorld();
  }
  // The level's session at rest, or none (the benchmark is skipped with an error).
  SessionInfo* SessionAtRest(benchmark::State& state) {
    SessionInfo* session = game->session();
    if (game->ReadyForTap() && session) return session;
    state.SkipWithError("the level did not start");
    return nullptr;
  }
};

void BM_SessionSave(benchmark::State& state) {
  Scene scene;
  SessionInfo* session = scene.SessionAtRest(state);
  if (!session) return;
  for (auto _ : state) session->Save(false);
  state.counters["bytes"] = double(session->ToXml().size());
  state.counters["was_us"] = 100;
}
BENCHMARK(BM_SessionSave)->Unit(benchmark::kMicrosecond);

void BM_SessionText(benchmark::State& state) {
  Scene scene;
  SessionInfo* session = scene.SessionAtRest(state);
  if (!session) return;
  for (auto _ : state) {
    const std::string text = session->ToXml();
    benchmark::DoNotOptimize(UserUtils::CheckSumText(text));
  }
  state.counters["was_us"] = 84;
}
BENCHMARK(BM_SessionText)->Unit(benchmark::kMicrosecond);

}  // namespace
