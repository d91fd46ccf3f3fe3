// `morvi-sim run` buying in the store as an operator drives it: the top bar's coin button opens
// the shop, a gold pack is bought in the test store (coins and the first purchase's unlimited
// lives), a cancelled one credits nothing, a booster is bought for coins in a level, and the state
// lines say so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/SimRun.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The whole number after "key": in a state line; -1 when it is not there.
int Number(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const size_t at = line.find(tag);
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + tag.size());
}

TEST(StoreScriptTest, BuysAGoldPackFromTheTopBarAndACancelCreditsNothing) {
  const std::string data = morvi_test::TempDir("run-store");
  const auto run = morvi_test::Sim("run --script " + std::string(MORVI_FIXTURES) + "/scripts/store.txt",
                                   "env MORVI_DATA_DIR=" + data);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_GE(lines.size(), 4u) << run.out;
  EXPECT_NE(lines[0].find(R"("coins":500)"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(R"("unlimitedMinutes":0)"), std::string::npos) << lines[0];
  // Gold pack 1: 1600 coins and, being its first purchase, two hours of unlimited lives.
  EXPECT_NE(lines[1].find(R"("popups":["PopupShop","PopupVipDetail"])"), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find(R"("coins":2100)"), std::string::npos) << lines[1];
  // Two hours, less the time the script has run since.
  EXPECT_GE(Number(lines[1], "unlimitedMinutes"), 118) << lines[1];
  EXPECT_LE(Number(lines[1], "unlimitedMinutes"), 120) << lines[1];
  // A cancelled purchase: the message, nothing more.
  EXPECT_NE(lines[2].find(R"("popups":["PopupShop","PopupMessage"])"), std::string::npos) << lines[2];
  EXPECT_NE(lines[2].find(R"("coins":2100)"), std::string::npos) << lines[2];
  EXPECT_NE(lines[3].find(R"("popups":[])"), std::string::npos) << lines[3];
}

// The whole economy road of a script: coins bought in the store, a booster bought for them in the
// level's booster bar once the player has none, doubled by video, then the piggy bank.
TEST(StoreScriptTest, BuysCoinsThenABoosterForCoinsInTheLevelThenOpensThePiggyBank) {
  const std::string data = morvi_test::TempDir("run-buy-booster");
  const auto run = morvi_test::Sim("run --script " + std::string(MORVI_FIXTURES) + "/scripts/buy-booster.txt",
                                   "env MORVI_DATA_DIR=" + data);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 7u) << run.out;
  struct Want {
    const char* scene;
    const char* popups;
    int coins, hammers;
  };
  const Want want[] = {
      {"MenuScene", "[]", 500, 3},                              // a new player
      {"MenuScene", "[]", 1700, 3},                             // gold pack 0: 1200 coins
      {"Game", "[]", 1700, 0},                                  // the bar's three hammers used
      {"Game", R"(["PopupBuyItem"])", 1700, 0},                 // the empty hammer offers three
      {"Game", R"(["PopupBuyItem","PopupVideoX2"])", 1400, 3},  // 3 x 100 coins, the units with them
      {"Game", R"(["PopupBuyItem","PopupVideoX2"])", 1400, 6},  // doubled by video
      {"MenuScene", R"(["PopupPiggyBank"])", 1400, 6},          // the piggy bank from the menu
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_NE(lines[i].find(std::string(R"("scene":")") + want[i].scene + "\""), std::string::npos);
    EXPECT_NE(lines[i].find(std::string(R"("popups":)") + want[i].popups), std::string::npos);
    EXPECT_EQ(Number(lines[i], "coins"), want[i].coins);
    EXPECT_EQ(Number(lines[i], "BreakNChips"), want[i].hammers);
  }
  // Quitting before any move kept the life; the bank is a new player's.
  EXPECT_EQ(Number(lines[6], "lives"), 5);
  EXPECT_NE(lines[6].find(R"("pendingLife":false)"), std::string::npos) << lines[6];
  EXPECT_NE(lines[6].find(R"("piggy":{"coins":0,"capacity":200,"level":0,"free":false})"), std::string::npos)
      << lines[6];
}

TEST(StoreScriptTest, TheStoreCommandNamesItsOutcomes) {
  const std::string path = morvi_test::TempDir("run-store-bad") + "/script.txt";
  std::ofstream(path) << "store maybe\n";
  const auto run = morvi_test::Sim("run --script " + path);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("store needs ok, cancel, fail or unavailable"), std::string::npos) << run.err;
  const auto help = morvi_test::Sim("--help");
  EXPECT_NE(help.out.find("store ok|cancel|fail|unavailable"), std::string::npos) << help.out;
}

}  // namespace
