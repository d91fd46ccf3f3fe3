// `morvi-sim run` through the reward features as a player reaches them from the menu: the daily
// gift, the lucky spin up to its cool-down, the streak's popup and the chests' guides; then by
// play: a won level that opens the win streak, its stars flying into the star chest, its chest
// claimed, and the streak's period over twelve hours later.
#include <gtest/gtest.h>

#include <vector>

#include "support/SimRun.h"

namespace {

bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

TEST(RewardFeaturesScriptTest, EachPopupOpensFromTheMenuAndPays) {
  const std::string data = morvi_test::TempDir("reward-features");
  const auto run = morvi_test::RunScript("reward-features.txt", data);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = morvi_test::Lines(run.out);
  ASSERT_EQ(lines.size(), 9u) << run.out;
  EXPECT_TRUE(Has(lines[0], R"("dailyGift":true)")) << lines[0];
  EXPECT_TRUE(Has(lines[0], R"("spin":{"free":true,"videoSpins":0,"coolDown":0})")) << lines[0];
  // The gift claimed: spent for today, the popups closed.
  EXPECT_TRUE(Has(lines[1], R"("dailyGift":false)")) << lines[1];
  EXPECT_TRUE(Has(lines[1], R"("popups":[])")) << lines[1];
  // The free spin and two video spins: the cool-down of ten minutes runs, on the game's clock.
  EXPECT_TRUE(Has(lines[2], R"("popups":["PopupSpin"])")) << lines[2];
  EXPECT_TRUE(Has(lines[2], R"("spin":{"free":false,"videoSpins":2,"coolDown":59)")) << lines[2];
  EXPECT_TRUE(Has(lines[3], R"("spin":{"free":false,"videoSpins":2,"coolDown":59)")) << lines[3];
  // No streak runs: its popup closes at once; the chests' guides open while nothing is due.
  EXPECT_TRUE(Has(lines[4], R"("popups":[])")) << lines[4];
  EXPECT_TRUE(Has(lines[5], R"("popups":["PopupStarChestGuide"])")) << lines[5];
  EXPECT_TRUE(Has(lines[6], R"("popups":["PopupLevelRewardGuide"])")) << lines[6];
  EXPECT_TRUE(Has(lines[7], R"("levelReward":{"claimable":-1,"next":5})")) << lines[7];
  EXPECT_TRUE(Has(lines[8], R"("popups":[])")) << lines[8];
}

TEST(RewardFeaturesScriptTest, AWinOpensTheStreakFillsTheChestAndPaysTheLevelChest) {
  const std::string data = morvi_test::TempDir("streak-chest");
  const auto run = morvi_test::RunScript("streak-chest.txt", data);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = morvi_test::Lines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_TRUE(Has(lines[0], R"("streak":{"level":-1,"wins":0,"running":false)")) << lines[0];
  EXPECT_TRUE(Has(lines[0], R"("starChest":{"stars":0,)")) << lines[0];
  // Back in the menu: the stars have landed, the streak runs with the win counted.
  EXPECT_TRUE(Has(lines[1], R"("scene":"MenuScene")")) << lines[1];
  EXPECT_TRUE(Has(lines[1], R"("pending":0)")) << lines[1];
  EXPECT_FALSE(Has(lines[1], R"("starChest":{"stars":0,)")) << lines[1];
  EXPECT_TRUE(Has(lines[1], R"("running":true)")) << lines[1];
  EXPECT_TRUE(Has(lines[1], R"("levelReward":{"claimable":10,)")) << lines[1];
  EXPECT_TRUE(Has(lines[2], R"("levelReward":{"claimable":-1,"next":15})")) << lines[2];
  EXPECT_TRUE(Has(lines[2], R"("popups":[])")) << lines[2];
  EXPECT_TRUE(Has(lines[3], R"("popups":["PopupHotStreak"])")) << lines[3];
  EXPECT_TRUE(Has(lines[3], R"("left":"11:59:)")) << lines[3];
  EXPECT_TRUE(Has(lines[4], R"("running":false)")) << lines[4];
}

}  // namespace
