// The cost of a tap's logic on a 9 x 9 board with 20 listening obstacles, beside the same tap
// on a board of plain chips: the group search, the hit context announced to every listener (the
// stumps' adjacent-match trigger), and the hits of the two stumps the group touches. The floating
// score is left out (presentation), and the stumps have layers enough never to break.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "app/common/Bootstrap.h"
#include "bench/BenchSetup.h"
#include "board/contents/HitContext.h"
#include "board/slots/Slot.h"
#include "board/view/IBoardOverlay.h"
#include "content/obstacles/GocCay.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "rule/MatchClickRule.h"
#include "rule/scene/GameSceneLevel.h"

namespace {

// The tapped group: three 0 chips from (3, 4) to (5, 4). The stumps: (4, 5) and (4, 3) touch it,
// 18 more stand around the board.
const std::set<std::pair<int, int>> kStumps = {{4, 5}, {4, 3}, {0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0},
                                               {0, 2}, {8, 2}, {1, 4}, {7, 4}, {0, 6}, {8, 6}, {0, 8},
                                               {2, 8}, {4, 8}, {6, 8}, {8, 8}, {2, 6}, {6, 2}};

std::string Level(bool stumps) {
  std::string text =
      "<level type=\"MatchClickRule\" bonus=\"BombsBonus\" number=\"4\" deep=\"0\" deepHeight=\"12\" tazletsizeW=\"3\" "
      "tazletsizeH=\"3\" fullFragment=\"0\" maxCreatedFragment=\"0\" beforeSolveMaxFragment=\"0\" "
      "createdSameFragment=\"false\" color=\"6\" size=\"(9, 9)\" star1=\"100000\" star2=\"200000\" star3=\"300000\" "
      "moves=\"25\" path=\"\">\n<parameters />\n<goals><goal type=\"StarsGoal\" /></goals>\n<extensions />\n<slots>\n";
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y) {
      text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
      if (stumps && kStumps.count({x, y})) {
        text += "<c name=\"GocCay\" type=\"1\"><p name=\"layer\" value=\"3\" color=\"100\" /></c></slot>\n";
        continue;
      }
      const int color = (y == 4 && x >= 3 && x <= 5) ? 0 : 1 + (x + 2 * y) % 5;
      text += "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"" + std::to_string(color) +
              "\" /></c></slot>\n";
    }
  return text + "</slots>\n</level>\n";
}

void Setup() { BenchSetup("/tmp/morvi-bench-content-prefs.db"); }

void TapLogic(benchmark::State& state, bool stumps) {
  Setup();
  GameSceneLevel::ResetWorld();
  engine::Random::InitState(1);
  auto game = std::make_unique<GameSceneLevel>();
  game->StartText(Level(stumps), "bench");
  for (int i = 0; i < 3000 && !game->ReadyForTap(); ++i) game->Step();
  for (GocCay* stump : ILiveContent::GetAll<GocCay>()) stump->layer(1 << 30);
  IBoardOverlay* feedback = IBoardOverlay::Current();
  IBoardOverlay::Use(nullptr);
  Slot* tapped = Slot::HasSlot(4, 4);
  std::vector<Slot*> found;
  size_t group = 0;
  for (auto _ : state) {
    found.clear();
    MatchClickRule::Matcher(found, tapped);
    auto context = std::make_shared<HitContext>(found, HitReason::Matching);
    group = context->group.size();
    benchmark::DoNotOptimize(context);
  }
  IBoardOverlay::Use(feedback);
  state.counters["group"] = double(group);
  state.counters["listeners"] = double(Project::onHitSolution.count());
  int hits = 0;
  for (GocCay* stump : ILiveContent::GetAll<GocCay>()) hits += (1 << 30) - stump->layer();
  state.counters["hits"] = benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
  game.reset();
  GameSceneLevel::ResetWorld();
}

void BM_TapPlainBoard9x9(benchmark::State& state) { TapLogic(state, false); }
BENCHMARK(BM_TapPlainBoard9x9)->Unit(benchmark::kMicrosecond);

void BM_TapWith20ListeningObstacles9x9(benchmark::State& state) { TapLogic(state, true); }
BENCHMARK(BM_TapWith20ListeningObstacles9x9)->Unit(benchmark::kMicrosecond);

}  // namespace
