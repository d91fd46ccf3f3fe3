// `morvi-sim run` from an empty data folder through level 1's tutorial: what its state lines show
// of the bubble and the spotlight, the tap it refuses, and no tutorial when the level is played
// again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/SimRun.h"

namespace {

TEST(TutorialRun, LevelOneTeachesTheTapOnceAndOnlyTheLitGroupTakesIt) {
  const std::string data = morvi_test::TempDir("run-tutorial");
  const auto run = morvi_test::RunScript("tutorial-level1.txt", data);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = morvi_test::Lines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;  // and the closing state line
  std::vector<nlohmann::json> s;
  for (const auto& l : lines) s.push_back(nlohmann::json::parse(l));

  // The first step waits for the lit group: the bubble says so, the spotlight lifts its slots.
  EXPECT_EQ(s[0]["tutorial"], "Wait Click Slots") << lines[0];
  EXPECT_EQ(s[0]["bubble"], "Tap two or more touching pieces of one colour.") << lines[0];
  EXPECT_EQ(s[0]["spotlight"]["type"], "Slots") << lines[0];
  // Three slots side by side in one row, away from the corner the refused tap touches.
  const auto& lit = s[0]["spotlight"]["slots"];
  ASSERT_EQ(lit.size(), 3u) << lines[0];
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lit[i][1], lit[0][1]) << lines[0];
    EXPECT_EQ(lit[i][0].get<int>(), lit[0][0].get<int>() + i) << lines[0];
    EXPECT_NE(lit[i], nlohmann::json::parse("[0,0]")) << lines[0];
  }
  // A tap beside it is refused: no move spent, the same step.
  EXPECT_EQ(s[1]["moves"], s[0]["moves"]) << lines[1];
  EXPECT_EQ(s[1]["tutorial"], "Wait Click Slots") << lines[1];
  // The tap on the group is a move, and the next step asks for any move.
  EXPECT_EQ(s[2]["moves"].get<int>(), s[0]["moves"].get<int>() - 1) << lines[2];
  EXPECT_EQ(s[2]["tutorial"], "Wait Next Move") << lines[2];
  EXPECT_TRUE(s[2]["spotlight"].is_null()) << lines[2];
  EXPECT_FALSE(s[2]["bubble"].is_null()) << lines[2];
  // That move ends the tutorial.
  EXPECT_TRUE(s[3]["tutorial"].is_null()) << lines[3];
  EXPECT_TRUE(s[3]["bubble"].is_null()) << lines[3];
  // Level 1 again, after quitting it: no tutorial.
  EXPECT_EQ(s[4]["scene"], "Game") << lines[4];
  EXPECT_EQ(s[4]["level"], 1) << lines[4];
  EXPECT_TRUE(s[4]["tutorial"].is_null()) << lines[4];
  EXPECT_TRUE(s[4]["spotlight"].is_null()) << lines[4];
}

}  // namespace
