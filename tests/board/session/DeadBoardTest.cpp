// A board on which no move can ever be made again ends the level as lost, with a log line that
// says why, instead of waiting for a tap that cannot come.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sim/LevelRun.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/GameSceneLevelFixture.h"
#include "support/TestWorld.h"

namespace {

// Chips of design colour 0 on the given slots, no generator, a stars goal out of reach.
std::string Design(int width, int height, const std::vector<std::pair<int, int>>& slots) {
  std::string text =
      "<level type=\"MatchClickRule\" bonus=\"BombsBonus\" number=\"3\" deep=\"0\" deepHeight=\"12\" tazletsizeW=\"3\" "
      "tazletsizeH=\"3\" fullFragment=\"0\" maxCreatedFragment=\"0\" beforeSolveMaxFragment=\"0\" "
      "createdSameFragment=\"false\" color=\"5\" size=\"(" +
      std::to_string(width) + ", " + std::to_string(height) +
      ")\" star1=\"10000\" star2=\"20000\" star3=\"30000\" moves=\"25\" path=\"\">\n<parameters />\n"
      "<goals><goal type=\"StarsGoal\" /></goals>\n<extensions />\n<slots>\n";
  for (auto [x, y] : slots)
    text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) +
            ")\"><c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"0\" /></c></slot>\n";
  return text + "</slots>\n</level>\n";
}

// 13 slots of a 5 x 5 board, no two side by side: no chip has a neighbour to match or take a
// colour from.
std::string IsolatedChips() {
  std::vector<std::pair<int, int>> slots;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if ((x + y) % 2 == 0) slots.emplace_back(x, y);
  return Design(5, 5, slots);
}

class DeadBoard : public morvi_test::GameSceneLevelTest {
 protected:
  DeadBoard() : GameSceneLevelTest(8, "dead-board") {}
  void Start(const std::string& design) {
    GameSceneLevelTest::Start(design);
    engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { log.push_back(line); });
  }
  // Frames until the level is lost, at most `seconds` of game time; the game time it took.
  double UntilLost(double seconds) {
    const double from = engine::Time::time;
    while (game->mode() != PlayingMode::YouLose && engine::Time::time - from < seconds) game->Step();
    return engine::Time::time - from;
  }
  bool Logged(const std::string& text) const {
    for (const std::string& line : log)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> log;
};

constexpr const char* kWhy = "the board has no move and none can be made, the level is lost";

TEST_F(DeadBoard, IsolatedChipsLoseTheLevelAtOnce) {
  Start(IsolatedChips());
  // From the moment the board is in play.
  for (int i = 0; i < 600 && !game->session()->isPlaying; ++i) game->Step();
  ASSERT_TRUE(game->session()->isPlaying);
  const double took = UntilLost(5);
  EXPECT_EQ(game->mode(), PlayingMode::YouLose);
  EXPECT_LE(took, 1.0);
  EXPECT_TRUE(Logged(kWhy));
  EXPECT_EQ(game->session()->GetMovesCount(), 25) << "no move was spent";
}

TEST_F(DeadBoard, ABoardEmptiedWithoutAGeneratorLosesTheLevel) {
  Start(Design(2, 1, {{0, 0}, {1, 0}}));
  for (int i = 0; i < 600 && !game->ReadyForTap(); ++i) game->Step();
  ASSERT_TRUE(game->ReadyForTap());
  ASSERT_TRUE(game->Tap({0, 0}));
  // The pair goes, and nothing comes to take its place.
  for (int i = 0; i < 600 && game->session()->GetMovesCount() == 25; ++i) game->Step();
  ASSERT_EQ(game->session()->GetMovesCount(), 24);
  EXPECT_LE(UntilLost(5), 1.0);
  EXPECT_EQ(game->mode(), PlayingMode::YouLose);
  EXPECT_TRUE(Logged(kWhy));
  // The headless runner reports it as a lost level, not as a level stuck in Wait.
  const sim::Outcome outcome = sim::Play(*game, sim::Bot::greedy);
  EXPECT_TRUE(outcome.error.empty()) << outcome.error;
  EXPECT_FALSE(outcome.won);
}

TEST_F(DeadBoard, ABoardWithAMoveLeftKeepsWaitingForTheTap) {
  // Two touching chips among the isolated ones: the pair is a move, the level goes on.
  std::vector<std::pair<int, int>> slots{{0, 0}, {1, 0}, {3, 0}, {0, 2}, {2, 2}, {4, 2}};
  Start(Design(5, 3, slots));
  for (int i = 0; i < 600 && !game->ReadyForTap(); ++i) game->Step();
  EXPECT_TRUE(game->ReadyForTap());
  UntilLost(2);
  EXPECT_EQ(game->mode(), PlayingMode::Wait);
  EXPECT_FALSE(Logged(kWhy));
}

}  // namespace
