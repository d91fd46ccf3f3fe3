// Tap rule costs on a 9 x 9 board: finding every group, the move search of the shuffle, and a
// whole 25-move level played by the greedy bot headless (all frames), with the frame rate of
// the headless loop; the cost of one frame idle and while a tap's chips fall; a level of 1,000
// taps, its last hundred against its first; and a plain flood fill with gravity on the same
// board, as a genre peer plays a move, beside our tap.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "app/common/Bootstrap.h"
#include "app/sim/LevelRun.h"
#include "bench/BenchSetup.h"
#include "board/contents/ISlotContent.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "kit/content/Content.h"
#include "kit/values/PlayRandom.h"
#include "rule/MatchClickRule.h"
#include "rule/scene/GameSceneLevel.h"

namespace {

// A 9 x 9 level of 25 moves; `colour` gives the design colour of (x, y), 100 lets the session
// choose. The star scores are out of reach, so the level runs until its moves are spent.
std::string Level(int (*color)(int, int), int moves = 25) {
  std::string text =
      "<level type=\"MatchClickRule\" bonus=\"BombsBonus\" number=\"4\" deep=\"0\" deepHeight=\"12\" tazletsizeW=\"3\" "
      "tazletsizeH=\"3\" fullFragment=\"0\" maxCreatedFragment=\"0\" beforeSolveMaxFragment=\"0\" "
      "createdSameFragment=\"false\" color=\"5\" size=\"(9, 9)\" star1=\"900000000\" star2=\"950000000\" "
      "star3=\"990000000\" "
      "moves=\"" +
      std::to_string(moves) +
      "\" path=\"\">\n<parameters />\n<goals><goal type=\"StarsGoal\" /></goals>\n<extensions />\n<slots>\n";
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
  std::unique_ptr<GameSceneLevel> game;
  explicit Scene(int (*color)(int, int), std::uint32_t seed = 1, int moves = 25) {
    GameSceneLevel::ResetWorld();
    SeedRandomStreams(seed);
    game = std::make_unique<GameSceneLevel>();
    game->StartText(Level(color, moves), "bench");
    // Until the board is built and the rule waits.
    for (int i = 0; i < 3000 && !game->ReadyForTap(); ++i) game->Step();
  }
  ~Scene() {
    game.reset();
    GameSceneLevel::ResetWorld();
  }
};

void Setup() { BenchSetup("/tmp/morvi-bench-rule-prefs.db"); }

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
  LevelRule* rule = scene.game->rule();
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
    GameSceneLevel::ResetWorld();
    SeedRandomStreams(1);
    auto game = std::make_unique<GameSceneLevel>();
    game->StartText(Level([](int, int) { return 100; }), "bench");
    state.ResumeTiming();
    const std::clock_t start = std::clock();
    const sim::Outcome outcome = sim::Play(*game, sim::Bot::greedy);
    cpu += double(std::clock() - start) / CLOCKS_PER_SEC;
    frames += outcome.frames;
    state.PauseTiming();
    if (!outcome.error.empty()) state.SkipWithError(outcome.error.c_str());
    game.reset();
    GameSceneLevel::ResetWorld();
    state.ResumeTiming();
  }
  state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
  state.counters["fps"] = cpu > 0 ? double(frames) / cpu : 0;
}
BENCHMARK(BM_GreedyLevel9x9)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// The thread's CPU time in seconds.
double Cpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One greedy tap played until the rule waits again; the frames it took, 0 when the tap spent no
// move within a few frames (the level let it go: nothing was played), -1 when the level stopped.
long PlayOneTap(GameSceneLevel& game) {
  // Long runs keep their moves (a design holds at most 999).
  if (game.session()->GetMovesCount() < 5) game.session()->SetMovesCount(999);
  const std::optional<int2> at = sim::ChooseTap(sim::Bot::greedy);
  const int moves = game.session()->GetMovesCount();
  if (!at || !game.Tap(*at)) return -1;
  long frames = 0;
  // A tap the rule takes leaves its wait at once; the move is spent later when the group first
  // flies together into a bomb.
  auto taken = [&] { return game.session()->GetMovesCount() != moves || game.mode() != PlayingMode::Wait; };
  for (; frames < 10 && !taken(); ++frames) game.Step();
  if (!taken()) {
    // Let the level settle so that the next choice sees the board at rest.
    for (int i = 0; i < 3000 && !game.ReadyForTap(); ++i) game.Step();
    return game.ReadyForTap() ? 0 : -1;
  }
  for (int i = 0; i < 3000 && !game.ReadyForTap(); ++i) {
    game.Step();
    ++frames;
  }
  return game.ReadyForTap() ? frames : -1;
}

void BM_IdleFrame9x9(benchmark::State& state) {
  Setup();
  Scene scene([](int, int) { return 100; });
  for (auto _ : state) scene.game->Step();
  state.counters["was_us"] = 17.8;
}
BENCHMARK(BM_IdleFrame9x9)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// Every frame of taps played to rest, per frame (the frames while the chips fall and new ones
// drop in).
void BM_FallingFrame9x9(benchmark::State& state) {
  Setup();
  long frames = 0;
  double cpu = 0;
  for (auto _ : state) {
    Scene scene([](int, int) { return 100; }, 3, 999);
    for (int tap = 0; tap < 10; ++tap) {
      const double start = Cpu();
      const long took = PlayOneTap(*scene.game);
      if (took < 0) {
        state.SkipWithError("the level stopped taking taps");
        return;
      }
      // A tap the level let go played no frame of falling chips: its settling is not counted.
      if (took == 0) continue;
      cpu += Cpu() - start;
      frames += took;
    }
  }
  state.counters["frames_per_tap"] = double(frames) / (10.0 * double(state.iterations()));
  state.counters["frame_us"] = frames > 0 ? cpu / double(frames) * 1e6 : 0;
  state.counters["was_us"] = 67;
}
BENCHMARK(BM_FallingFrame9x9)->Unit(benchmark::kMillisecond)->Iterations(5);

// A level of 1,000 taps: the CPU time of its last hundred taps against its first hundred, and,
// since a tap's frames depend on what the board does (chains of bombs grow long taps), the cost of
// a frame in each of them.
void BM_ThousandTaps9x9(benchmark::State& state) {
  Setup();
  double first = 0, last = 0;
  long firstFrames = 0, lastFrames = 0, letGo = 0;
  for (auto _ : state) {
    Scene scene([](int, int) { return 100; }, 5, 999);
    for (int tap = 0; tap < 1000; ++tap) {
      const double start = Cpu();
      const long frames = PlayOneTap(*scene.game);
      if (frames < 0) {
        const std::string why =
            "tap " + std::to_string(tap) + " not taken, mode " + std::to_string(int(scene.game->mode()));
        state.SkipWithError(why.c_str());
        return;
      }
      const double took = Cpu() - start;
      if (frames == 0) {
        ++letGo;  // not a played tap: neither hundred counts it
        continue;
      }
      if (tap < 100) first += took, firstFrames += frames;
      if (tap >= 900) last += took, lastFrames += frames;
    }
    state.counters["objects"] = double(engine::World::Get().objectCount());
  }
  state.counters["first100_ms"] = first * 1e3 / double(state.iterations());
  state.counters["last100_ms"] = last * 1e3 / double(state.iterations());
  state.counters["ratio"] = first > 0 ? last / first : 0;
  const double firstFrame = firstFrames > 0 ? first / double(firstFrames) : 0;
  const double lastFrame = lastFrames > 0 ? last / double(lastFrames) : 0;
  state.counters["first100_frames"] = double(firstFrames) / double(state.iterations());
  state.counters["last100_frames"] = double(lastFrames) / double(state.iterations());
  state.counters["taps_let_go"] = double(letGo) / double(state.iterations());
  state.counters["frame_ratio"] = firstFrame > 0 ? lastFrame / firstFrame : 0;
}
BENCHMARK(BM_ThousandTaps9x9)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- the genre peer: a move on a plain grid ----

constexpr int kSide = 9;
struct PeerBoard {
  int cell[kSide][kSide];  // colour, -1 empty; [x][y], y = 0 the bottom row
  std::uint32_t seed = 1;
  int Draw() {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 16) % 5u);
  }
};

// Flood fill from (x, y) over its colour; the cells of the group.
int Flood(const PeerBoard& b, int x, int y, bool (&in)[kSide][kSide], int (&stack)[kSide * kSide][2]) {
  const int color = b.cell[x][y];
  int n = 0, top = 0;
  stack[top][0] = x;
  stack[top++][1] = y;
  in[x][y] = true;
  while (top > 0) {
    --top;
    const int cx = stack[top][0], cy = stack[top][1];
    ++n;
    const int near[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
    for (auto& p : near)
      if (p[0] >= 0 && p[0] < kSide && p[1] >= 0 && p[1] < kSide && !in[p[0]][p[1]] && b.cell[p[0]][p[1]] == color) {
        in[p[0]][p[1]] = true;
        stack[top][0] = p[0];
        stack[top++][1] = p[1];
      }
  }
  return n;
}

// A peer's move: the group at the largest-group cell goes, the columns fall and refill.
void PeerMove(PeerBoard& b) {
  bool in[kSide][kSide] = {};
  int stack[kSide * kSide][2];
  int bestX = 0, bestY = 0, best = 0;
  bool seen[kSide][kSide] = {};
  for (int x = 0; x < kSide; ++x)
    for (int y = 0; y < kSide; ++y)
      if (!seen[x][y]) {
        bool group[kSide][kSide] = {};
        const int n = Flood(b, x, y, group, stack);
        for (int i = 0; i < kSide; ++i)
          for (int j = 0; j < kSide; ++j) seen[i][j] = seen[i][j] || group[i][j];
        if (n > best) best = n, bestX = x, bestY = y;
      }
  Flood(b, bestX, bestY, in, stack);
  for (int x = 0; x < kSide; ++x) {
    int to = 0;
    for (int y = 0; y < kSide; ++y)
      if (!in[x][y]) b.cell[x][to++] = b.cell[x][y];
    while (to < kSide) b.cell[x][to++] = b.Draw();
  }
}

void BM_PeerMove9x9(benchmark::State& state) {
  PeerBoard b;
  for (auto& column : b.cell)
    for (int& c : column) c = b.Draw();
  for (auto _ : state) {
    PeerMove(b);
    benchmark::DoNotOptimize(b.cell);
  }
  state.counters["was_us"] = 1.6;
}
BENCHMARK(BM_PeerMove9x9)->Unit(benchmark::kMicrosecond);

// Our tap's own logic, without its frames: the frames from the tap until the rule has taken it
// (the touch reaches the rule, the group goes), less as many idle frames.
void BM_OurTapLogic9x9(benchmark::State& state) {
  Setup();
  Scene scene([](int, int) { return 100; }, 7, 999);
  GameSceneLevel& h = *scene.game;
  double logic = 0;
  long taps = 0;
  for (auto _ : state) {
    if (h.session()->GetMovesCount() < 5) h.session()->SetMovesCount(999);
    for (int i = 0; i < 3000 && !h.ReadyForTap(); ++i) h.Step();
    // The cost of a frame at rest: the cheapest of a few (a frame at rest now and then does a
    // little more, which taken as every frame's cost made the tap's own share come out below 0).
    double idleFrame = 1;
    for (int i = 0; i < 8; ++i) {
      const double at = Cpu();
      h.Step();
      idleFrame = std::min(idleFrame, Cpu() - at);
    }
    if (!h.ReadyForTap()) continue;
    const std::optional<int2> at = sim::ChooseTap(sim::Bot::greedy);
    const int moves = h.session()->GetMovesCount();
    if (!at || !h.Tap(*at)) break;
    const double start = Cpu();
    int frames = 0;
    for (; frames < 10 && h.session()->GetMovesCount() == moves; ++frames) h.Step();
    if (h.session()->GetMovesCount() == moves) continue;  // let go without a move: no tap was played
    h.Step();                                             // the frame that resolves the group
    logic += Cpu() - start - idleFrame * (frames + 1);
    ++taps;
  }
  state.counters["tap_logic_us"] = taps > 0 ? logic / double(taps) * 1e6 : 0;
}
BENCHMARK(BM_OurTapLogic9x9)->Iterations(200);

}  // namespace
