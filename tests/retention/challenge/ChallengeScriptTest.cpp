// `morvi-sim run` through the puzzle collection, the challenge hub and the quests popup as a
// player reaches them from the menu (tests/fixtures/scripts/challenge.txt), read from the state
// lines the script prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "support/SimRun.h"

namespace {

TEST(ChallengeScriptTest, AWonPieceLevelFeedsThePuzzleAndTheHubLeadsToEachFeature) {
  const std::string data = morvi_test::TempDir("challenge-script");
  const auto run = morvi_test::RunScript("challenge.txt", data);
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<nlohmann::json> s;
  for (const std::string& line : morvi_test::Lines(run.out)) s.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(s.size(), 10u) << run.out;
  auto popups = [&](size_t i) { return s[i]["popups"].get<std::vector<std::string>>(); };
  using Names = std::vector<std::string>;

  // The menu made at level 14 starts the first picture; its start level carries a piece.
  const auto& started = s[0]["puzzle"];
  EXPECT_TRUE(started["enable"]);
  EXPECT_EQ(started["picture"], 0);
  EXPECT_TRUE(started["pieces"].empty());
  const auto levels = started["levels"].get<std::vector<int>>();
  ASSERT_EQ(levels.size(), size_t(started["size"].get<int>()));
  EXPECT_EQ(levels[0], 14);
  EXPECT_EQ(levels[1], 28);

  // Level 14 won: one piece, still to show.
  const auto& won = s[1]["puzzle"];
  ASSERT_EQ(won["pieces"].size(), 1u);
  EXPECT_EQ(won["newPiece"], won["pieces"][0]);
  EXPECT_EQ(s[1]["level"], 15);
  // The next menu start opens the puzzle popup, which flies the piece in and closes.
  EXPECT_EQ(popups(2), Names{"PopupCollectPuzzle"});
  EXPECT_EQ(popups(3), Names{});
  EXPECT_EQ(s[3]["puzzle"]["newPiece"], -1);
  EXPECT_EQ(s[3]["puzzle"]["pieces"], won["pieces"]);

  // The hub, its puzzle Go, its achievements Go and a claim paid through the reward popup.
  EXPECT_EQ(popups(4), Names{"PopupChallenge"});
  EXPECT_EQ(popups(5), Names{"PopupCollectPuzzle"});
  EXPECT_EQ(popups(6), Names{"PopupAchievement"});
  EXPECT_GE(s[6]["achievements"].get<int>(), 1);
  EXPECT_EQ(popups(7), Names{"PopupAchievement"});
  EXPECT_GT(s[7]["coins"].get<int>(), s[6]["coins"].get<int>());

  // Five more pieces; the album button opens the half-done picture.
  EXPECT_EQ(popups(8), Names{"PopupCollectPuzzle"});
  EXPECT_EQ(s[8]["puzzle"]["pieces"].size(), 6u);
}

}  // namespace
