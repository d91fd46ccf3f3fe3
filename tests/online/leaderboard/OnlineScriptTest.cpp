// Players on one machine, each with a data folder of their own and one backend and cloud
// database between them (MORVI_BACKEND_DIR), as `morvi-sim run` plays them: two players on the
// star board in their order, and one player's cloud copy restored on a second device.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/SimRun.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> JsonLines(const std::string& out) {
  std::vector<Json> lines;
  for (const auto& l : morvi_test::Lines(out)) lines.push_back(Json::parse(l, nullptr, false));
  return lines;
}

morvi_test::SimRun RunAs(const std::string& script, const std::string& data, const std::string& backend) {
  return morvi_test::Sim("run --script " + std::string(MORVI_FIXTURES) + "/scripts/" + script,
                         "env MORVI_DATA_DIR=" + data + " MORVI_BACKEND_DIR=" + backend);
}

TEST(OnlineScriptTest, TwoPlayersOnTheStarBoardInTheirOrder) {
  const std::string shared = morvi_test::TempDir("lb-backend");
  const auto ann = RunAs("leaderboard-ann.txt", morvi_test::TempDir("lb-ann"), shared);
  ASSERT_EQ(ann.status, 0) << ann.err;
  auto lines = JsonLines(ann.out);
  ASSERT_EQ(lines.size(), 2u) << ann.out;  // and the state line at the end
  EXPECT_EQ(lines[0], (Json{{"push", 0}, {"ok", true}})) << ann.out;

  const auto bob = RunAs("leaderboard-bob.txt", morvi_test::TempDir("lb-bob"), shared);
  ASSERT_EQ(bob.status, 0) << bob.err;
  lines = JsonLines(bob.out);
  ASSERT_EQ(lines.size(), 5u) << bob.out;
  EXPECT_EQ(lines[0], (Json{{"push", 10000}, {"ok", false}})) << bob.out;  // refused by the backend
  const int stars = lines[1].value("push", -1);
  EXPECT_GE(stars, 1) << bob.out;
  EXPECT_LE(stars, 3) << bob.out;
  EXPECT_EQ(lines[1]["ok"], true) << bob.out;
  const Json rows = lines[2]["rows"];
  ASSERT_EQ(rows.size(), 2u) << bob.out;
  EXPECT_EQ(rows[0], (Json{{"rank", 1}, {"name", "Bob"}, {"score", stars}, {"me", true}})) << bob.out;
  EXPECT_EQ(rows[1], (Json{{"rank", 2}, {"name", "Ann"}, {"score", 0}, {"me", false}})) << bob.out;
  EXPECT_EQ(lines[2]["rank"], 1) << bob.out;
  // The popup from the menu's button, and the rank on the state line.
  EXPECT_EQ(lines[3]["popups"], Json::array({"PopupLeaderboard"})) << bob.out;
  EXPECT_EQ(lines[3]["rank"], 1) << bob.out;
}

TEST(OnlineScriptTest, TheFirstLoginPaysAndWritesTheCopyTheSecondDeviceRestoresIt) {
  const std::string shared = morvi_test::TempDir("backup-backend");
  const auto first = RunAs("backup-first.txt", morvi_test::TempDir("backup-one"), shared);
  ASSERT_EQ(first.status, 0) << first.err;
  auto lines = JsonLines(first.out);
  ASSERT_EQ(lines.size(), 3u) << first.out;
  EXPECT_EQ(lines[0]["level"], 30) << first.out;
  EXPECT_EQ(lines[1]["login"], "Facebook") << first.out;
  EXPECT_EQ(lines[1]["coins"].get<int>(), lines[0]["coins"].get<int>() + 25) << first.out;
  EXPECT_EQ(lines[1]["rank"], nullptr) << first.out;

  const auto second = RunAs("backup-second.txt", morvi_test::TempDir("backup-two"), shared);
  ASSERT_EQ(second.status, 0) << second.err;
  lines = JsonLines(second.out);
  ASSERT_EQ(lines.size(), 4u) << second.out;
  EXPECT_EQ(lines[0]["level"], 1) << second.out;
  const int coins = lines[0]["coins"].get<int>();
  EXPECT_EQ(lines[1]["popups"], Json::array({"PopupSetting", "PopupSyncData"})) << second.out;
  EXPECT_EQ(lines[1]["coins"], coins) << second.out;  // a copy was there: no second reward
  EXPECT_EQ(lines[2]["scene"], "MenuScene") << second.out;
  EXPECT_EQ(lines[2]["level"], 30) << second.out;
  EXPECT_EQ(lines[2]["boosters"], lines[0]["boosters"]) << second.out;
}

}  // namespace
