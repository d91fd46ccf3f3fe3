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

using morvi_test::Lines;

// The whole number after "key": in a state line; -1 when it is not there.
int Number(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const size_t at = line.find(tag);
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + tag.size());
}

TEST(StoreScriptTest, BuysAGoldPackFromTheTopBarAndACancelCreditsNothing) {
  const std::string data = morvi_test::TempDir("run-store");
  const auto run = morvi_test::RunScript("store.txt", data);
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

// The economy road of a script in a level: a booster bought for coins once the player has none,
// refused when the coins fall short, coins bought in the shop that opens then, the booster bought
// again and doubled by video, then the piggy bank from the menu.
TEST(StoreScriptTest, BuysBoostersForCoinsInALevelAndCoinsWhenShortThenOpensThePiggyBank) {
  const std::string data = morvi_test::TempDir("run-buy-booster");
  const auto run = morvi_test::RunScript("buy-booster.txt", data);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 9u) << run.out;
  struct Want {
    const char* scene;
    const char* popups;
    int coins, hammers;
  };
  const Want want[] = {
      {"MenuScene", "[]", 500, 3},                              // a new player
      {"Game", "[]", 500, 0},                                   // the bar's three hammers used
      {"Game", R"(["PopupBuyItem"])", 500, 0},                  // the empty hammer offers three
      {"Game", R"(["PopupBuyItem","PopupVideoX2"])", 200, 3},   // 3 x 100 coins, the units with them
      {"Game", R"(["PopupShop"])", 200, 0},                     // 300 refused with 200: the shop
      {"Game", R"(["PopupShop","PopupVipDetail"])", 2400, 0},   // gold pack 2: 2200 coins
      {"Game", R"(["PopupBuyItem","PopupVideoX2"])", 2100, 3},  // three more for coins
      {"Game", R"(["PopupBuyItem","PopupVideoX2"])", 2100, 6},  // doubled by video
      {"MenuScene", R"(["PopupPiggyBank"])", 2100, 6},          // the piggy bank from the menu
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    EXPECT_NE(lines[i].find(std::string(R"("scene":")") + want[i].scene + "\""), std::string::npos);
    EXPECT_NE(lines[i].find(std::string(R"("popups":)") + want[i].popups), std::string::npos);
    EXPECT_EQ(Number(lines[i], "coins"), want[i].coins);
    EXPECT_EQ(Number(lines[i], "BreakNChips"), want[i].hammers);
  }
  // The gold pack's first purchase: three hours of unlimited lives, less the time run since.
  EXPECT_EQ(Number(lines[4], "unlimitedMinutes"), 0);
  EXPECT_GE(Number(lines[5], "unlimitedMinutes"), 178) << lines[5];
  EXPECT_LE(Number(lines[5], "unlimitedMinutes"), 180) << lines[5];
  // Leaving before any move kept the life; the bank is a new player's.
  EXPECT_EQ(Number(lines[8], "lives"), 5);
  EXPECT_NE(lines[8].find(R"("pendingLife":false)"), std::string::npos) << lines[8];
  EXPECT_NE(lines[8].find(R"("piggy":{"coins":0,"capacity":200,"level":0,"free":false})"), std::string::npos)
      << lines[8];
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
