// A tap's own logic against a plain flood fill with gravity, on square boards of 9 and 20 slots a
// side. Ours: the frames from the tap until the rule has taken it (the touch reaches the rule, the
// group is found and goes), less as many frames at rest. The flood fill: the group under the cell
// of the largest group is found, its cells go, the columns fall and refill; choosing that cell
// reads the whole board, as our bot's choice does (which our figure leaves out).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"
#include "bench/BenchSetup.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "kit/values/PlayRandom.h"
#include "rule/MatchClickRule.h"
#include "rule/scene/GameSceneLevel.h"

namespace {

// A level of `side` x `side` slots with generators on the top row, the colours left to the
// session, and star scores out of reach.
std::string Level(int side) {
  const std::string s = std::to_string(side);
  std::string text =
      "<level type=\"MatchClickRule\" bonus=\"BombsBonus\" number=\"4\" deep=\"0\" deepHeight=\"12\" tazletsizeW=\"3\" "
      "tazletsizeH=\"3\" fullFragment=\"0\" maxCreatedFragment=\"0\" beforeSolveMaxFragment=\"0\" "
      "createdSameFragment=\"false\" color=\"5\" size=\"(" +
      s + ", " + s +
      ")\" star1=\"900000000\" star2=\"950000000\" star3=\"990000000\" moves=\"999\" path=\"\">\n<parameters />\n"
      "<goals><goal type=\"StarsGoal\" /></goals>\n<extensions />\n<slots>\n";
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y) {
      text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
      if (y == side - 1) text += "<c name=\"Generator\" type=\"2\" />";
      text += "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"100\" /></c></slot>\n";
    }
  return text + "</slots>\n</level>\n";
}

double Cpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_OurTapLogic(benchmark::State& state) {
  BenchSetup("/tmp/morvi-bench-tap-prefs.db");
  const int side = int(state.range(0));
  GameSceneLevel::ResetWorld();
  SeedRandomStreams(7);
  auto harness = std::make_unique<GameSceneLevel>();
  GameSceneLevel& h = *harness;
  if (!h.StartText(Level(side), "bench")) {
    state.SkipWithError("the level does not start");
    return;
  }
  double logic = 0;
  long taps = 0;
  for (auto _ : state) {
    if (h.session()->GetMovesCount() < 5) h.session()->SetMovesCount(999);
    for (int i = 0; i < 3000 && !h.ReadyForTap(); ++i) h.Step();
    // A frame at rest: the cheapest of a few.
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
    if (h.session()->GetMovesCount() == moves) continue;  // let go without a move
    h.Step();                                             // the frame that resolves the group
    logic += Cpu() - start - idleFrame * (frames + 1);
    ++taps;
  }
  state.counters["tap_logic_us"] = taps > 0 ? logic / double(taps) * 1e6 : 0;
  harness.reset();
  GameSceneLevel::ResetWorld();
}
BENCHMARK(BM_OurTapLogic)->Arg(9)->Arg(20)->Iterations(200);

// The tapped slot's group alone (MatchClickRule::Matcher), on the level's board at rest, from
// the slot the greedy bot would tap: what the tap's search pays whatever the camera shows.
void BM_TapGroup(benchmark::State& state) {
  BenchSetup("/tmp/morvi-bench-tap-prefs.db");
  const int side = int(state.range(0));
  GameSceneLevel::ResetWorld();
  SeedRandomStreams(7);
  auto harness = std::make_unique<GameSceneLevel>();
  GameSceneLevel& h = *harness;
  if (!h.StartText(Level(side), "bench")) {
    state.SkipWithError("the level does not start");
    return;
  }
  for (int i = 0; i < 3000 && !h.ReadyForTap(); ++i) h.Step();
  const std::optional<int2> at = sim::ChooseTap(sim::Bot::greedy);
  Slot* slot = at ? Slot::all[*at].get() : nullptr;
  if (!slot) {
    state.SkipWithError("no slot to tap");
    return;
  }
  std::vector<Slot*> group;
  for (auto _ : state) {
    group.clear();
    MatchClickRule::Matcher(group, slot);
    benchmark::DoNotOptimize(group.data());
  }
  state.counters["group"] = double(group.size());
  harness.reset();
  GameSceneLevel::ResetWorld();
}
BENCHMARK(BM_TapGroup)->Arg(9)->Arg(20)->Unit(benchmark::kMicrosecond);

// The plain flood fill with gravity.
struct FloodBoard {
  int side;
  std::vector<int> cell;  // colour by x * side + y, y = 0 the bottom row
  std::vector<int> stack, found;
  std::vector<unsigned> mark;
  unsigned stamp = 0;
  std::uint32_t seed = 1;
  explicit FloodBoard(int s) : side(s), cell(size_t(s * s)), stack(size_t(s * s)), mark(size_t(s * s), 0) {
    found.reserve(size_t(s * s));
    for (int& c : cell) c = Draw();
  }
  int Draw() {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 16) % 5u);
  }
  // The cells of the group at `from`, marked with a fresh stamp; their number.
  int Flood(int from) {
    ++stamp;
    const int color = cell[size_t(from)];
    int top = 0, n = 0;
    found.clear();
    stack[size_t(top++)] = from;
    mark[size_t(from)] = stamp;
    while (top > 0) {
      const int at = stack[size_t(--top)];
      found.push_back(at);
      ++n;
      const int x = at / side, y = at % side;
      const int near[4] = {x + 1 < side ? at + side : -1, x > 0 ? at - side : -1, y + 1 < side ? at + 1 : -1,
                           y > 0 ? at - 1 : -1};
      for (int k : near)
        if (k >= 0 && mark[size_t(k)] != stamp && cell[size_t(k)] == color) {
          mark[size_t(k)] = stamp;
          stack[size_t(top++)] = k;
        }
    }
    return n;
  }
  void Move() {
    std::vector<unsigned> seen(cell.size(), 0);
    int best = 0, bestAt = 0;
    for (int i = 0; i < side * side; ++i) {
      if (seen[size_t(i)]) continue;
      const int n = Flood(i);
      for (int k : found) seen[size_t(k)] = 1;
      if (n > best) best = n, bestAt = i;
    }
    Flood(bestAt);
    for (int x = 0; x < side; ++x) {
      int to = 0;
      for (int y = 0; y < side; ++y)
        if (mark[size_t(x * side + y)] != stamp) cell[size_t(x * side + to++)] = cell[size_t(x * side + y)];
      while (to < side) cell[size_t(x * side + to++)] = Draw();
    }
  }
};

void BM_FloodFillMove(benchmark::State& state) {
  FloodBoard b(int(state.range(0)));
  for (auto _ : state) {
    b.Move();
    benchmark::DoNotOptimize(b.cell.data());
  }
}
BENCHMARK(BM_FloodFillMove)->Arg(9)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
