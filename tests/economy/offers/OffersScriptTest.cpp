// `morvi-sim run` through the offers as a player reaches them from the menu: the piggy bank
// locked, then opened at level 100, and the membership popup, with the state lines the
// script prints.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "support/SimRun.h"

namespace {

TEST(OffersScriptTest, ThePiggyBankOpensFromTheMenuOnceUnlocked) {
  const std::string data = morvi_test::TempDir("offers-piggy");
  const auto run = morvi_test::RunScript("offers-piggy.txt", data);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = morvi_test::Lines(run.out);
  ASSERT_GE(lines.size(), 5u) << run.out;
  // Locked at level 1: a toast, no popup.
  EXPECT_NE(lines[0].find(R"("popups":[])"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(R"("level":1)"), std::string::npos) << lines[0];
  // At level 100 the popup opens on the empty bank; its open button does not react.
  for (size_t i : {1u, 2u}) {
    EXPECT_NE(lines[i].find(R"("popups":["PopupPiggyBank"])"), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find(R"("piggy":{"coins":0,"capacity":200,"level":0,"free":false})"), std::string::npos)
        << lines[i];
  }
  EXPECT_NE(lines[1].find(R"("level":100)"), std::string::npos) << lines[1];
  EXPECT_NE(lines[3].find(R"("popups":["PopupVip"])"), std::string::npos) << lines[3];
  EXPECT_NE(lines[3].find(R"("member":false)"), std::string::npos) << lines[3];
  EXPECT_NE(lines[4].find(R"("popups":[])"), std::string::npos) << lines[4];
}

}  // namespace
