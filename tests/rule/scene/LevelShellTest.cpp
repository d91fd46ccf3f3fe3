// The level's shell as the level's scene hands it out: once, by reference, to every session its
// assistants start, with no global accessor. Alone the scene answers for itself and notes the
// result; with the game scene's flow attached, the flow's operations go to the flow and the scene
// notes nothing of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/session/ILevelShell.h"
#include "board/session/SessionInfo.h"
#include "support/GameSceneLevelFixture.h"
#include "tests/rule/TapDesign.h"

namespace {

class RecordingFlow : public ILevelFlow {
 public:
  std::vector<std::string> calls;
  bool tutorial = false;
  bool IsTutShowing() const override { return tutorial; }
  int LevelCount() const override { return 7; }
  void OnGameWin() override { calls.emplace_back("win"); }
  void OnGameLose() override { calls.emplace_back("lose"); }
  void ShowLastMoveNoti() override { calls.emplace_back("lastMove"); }
};

class LevelShell : public morvi_test::GameSceneLevelTest {
 protected:
  LevelShell() : GameSceneLevelTest(4, "level-shell") {}
};

TEST_F(LevelShell, EverySessionOfTheSceneTalksToTheSceneAndThroughItToTheFlow) {
  Start(tap_test::ThreeInARow());
  SessionInfo* first = game->session();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->shell(), static_cast<ILevelShell*>(game.get()));

  // Alone: the level count is the set's, a win is noted as the scene's result.
  EXPECT_EQ(first->shell().LevelCount(), -1);
  EXPECT_FALSE(first->shell().IsTutShowing());
  first->shell().OnGameWin();
  EXPECT_EQ(game->result, "Level complete!");

  RecordingFlow flow;
  game->SetFlow(flow);
  game->result.clear();
  flow.tutorial = true;
  EXPECT_TRUE(first->shell().IsTutShowing());
  EXPECT_EQ(first->shell().LevelCount(), 7);
  first->shell().ShowLastMoveNoti();
  first->shell().OnGameLose();
  EXPECT_EQ(flow.calls, (std::vector<std::string>{"lastMove", "lose"}));
  EXPECT_TRUE(game->result.empty()) << "the flow shows the end, the scene notes none";

  // The next level of the same scene: a new session, the same shell.
  ASSERT_TRUE(game->StartText(tap_test::ThreeInARow(), "again"));
  ASSERT_NE(game->session(), first);
  EXPECT_EQ(&game->session()->shell(), static_cast<ILevelShell*>(game.get()));
  EXPECT_TRUE(game->session()->shell().IsTutShowing());
  EXPECT_TRUE(game->PlaysTutorials()) << "the game's levels play their scripts";

  // The level part goes before its session: the session falls back to a stand-in of its own.
  std::shared_ptr<SessionInfo> kept = SessionInfo::current;
  const ILevelShell* part = game.get();
  game.reset();
  EXPECT_NE(&kept->shell(), part);
  kept->shell().OnGameWin();
  EXPECT_EQ(flow.calls, (std::vector<std::string>{"lastMove", "lose"})) << "nothing reaches the flow any more";
}

// The level's item logs belong to its session: a new level starts with empty ones.
TEST_F(LevelShell, TheItemLogsAreTheSessions) {
  Start(tap_test::ThreeInARow());
  game->session()->achievedItemList.push_back(ItemID::BreakNChips);
  game->session()->createItemList.push_back(ItemID::RocketStartBooster);
  ASSERT_TRUE(game->StartText(tap_test::ThreeInARow(), "again"));
  EXPECT_TRUE(game->session()->achievedItemList.empty());
  EXPECT_TRUE(game->session()->createItemList.empty());
}

}  // namespace
