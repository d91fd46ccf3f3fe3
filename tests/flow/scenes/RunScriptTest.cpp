// `morvi-sim run` as an operator runs it: a script through the whole game from an empty data
// folder and again on the same data, its state lines and its errors.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "support/SimRun.h"

namespace {

std::string Script(const std::string& name, const std::string& text) {
  const std::string path = morvi_test::TempDir("scripts-" + name) + "/script.txt";
  std::ofstream(path) << text;
  return path;
}

using morvi_test::Lines;

bool Has(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

// The first run of tests/fixtures/scripts/first-run.txt, then a second start on the same data.
TEST(RunScriptTest, AFirstRunGoesThroughTheIntroAndTwoLevelsAndTheNextStartOpensTheMenuAtTheNewLevel) {
  const std::string data = morvi_test::TempDir("run-first");
  const std::string env = "env MORVI_DATA_DIR=" + data;
  const auto first = morvi_test::RunScript("first-run.txt", data);
  ASSERT_EQ(first.status, 0) << first.err;
  const auto lines = Lines(first.out);
  ASSERT_EQ(lines.size(), 8u) << first.out;
  struct Expect {
    const char* scene;
    const char* popups;
    int level;
    bool pending;
  } expected[] = {
      {"VideoPlayer", "[]", 1, false},                       // the intro
      {"Game", "[]", 1, false},                              // level 1 straight, no life pending
      {"Game", R"(["PopupWin"])", 2, false},                 // won
      {"MenuScene", "[]", 2, false},                         // the menu at the raised level
      {"MenuScene", R"(["PopupSelectBooster"])", 2, false},  // its Play
      {"Game", "[]", 2, true},                               // level 2 through the popup: a life pending
      {"MenuScene", "[]", 3, false},                         // won, back in the menu
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    const Expect& e = expected[i];
    EXPECT_TRUE(Has(lines[i], std::string(R"("scene":")") + e.scene + "\"")) << i << ": " << lines[i];
    EXPECT_TRUE(Has(lines[i], std::string(R"("popups":)") + e.popups)) << i << ": " << lines[i];
    EXPECT_TRUE(Has(lines[i], R"("level":)" + std::to_string(e.level) + ",")) << i << ": " << lines[i];
    EXPECT_TRUE(Has(lines[i], std::string(R"("pendingLife":)") + (e.pending ? "true" : "false")))
        << i << ": " << lines[i];
    EXPECT_TRUE(Has(lines[i], R"("lives":5)")) << i << ": " << lines[i];
  }
  // A second start on the same data goes straight to the menu, at the new level, and its
  // settings open and close.
  const auto second = morvi_test::Sim("run --script " + Script("second",
                                                               "until scene MenuScene 10\n"
                                                               "wait 3\n"
                                                               "click BtnSetting\n"
                                                               "until popup PopupSetting 2\n"
                                                               "state\n"
                                                               "back\n"
                                                               "wait 1\n"),
                                      env);
  ASSERT_EQ(second.status, 0) << second.err;
  const auto again = Lines(second.out);
  ASSERT_EQ(again.size(), 2u) << second.out;
  EXPECT_TRUE(Has(again[0], R"("scene":"MenuScene","popups":["PopupSetting"])")) << again[0];
  EXPECT_TRUE(Has(again[0], R"("level":3,)")) << again[0];
  EXPECT_TRUE(Has(again[1], R"("popups":[])")) << again[1];
}

TEST(RunScriptTest, AnUnknownNameFailsWithItsLineNumber) {
  const auto run = morvi_test::Sim("run --script " + Script("unknown", "wait 0.1\n\nclick BtnNowhere\nstate\n"));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("line 3"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("BtnNowhere"), std::string::npos) << run.err;
  // The state line is still printed, once, at the end.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

TEST(RunScriptTest, AConditionThatNeverHoldsFails) {
  const auto run = morvi_test::Sim("run --script " + Script("until", "until popup PopupShop 0.5\n"));
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.err.find("line 1"), std::string::npos) << run.err;
}

// With the pause panel open no game time passes: a wait or an until then fails on the frames that
// pass instead of spinning for ever.
TEST(RunScriptTest, AWaitOrAnUntilWhileTheGameIsPausedFailsInsteadOfHanging) {
  const std::string paused =
      "tutorials off\nuntil scene VideoPlayer 10\nclick BtnSkip\nuntil scene Game 2\nwait 2\nclick BtnPause\n";
  for (const char* last : {"wait 5", "until popup PopupShop 2"}) {
    // Each from a fresh data folder, so each goes through the intro.
    const auto run = morvi_test::Sim("run --script " + Script("paused", paused + last + "\n"),
                                     "env MORVI_DATA_DIR=" + morvi_test::TempDir("paused-data"));
    EXPECT_NE(run.status, 0) << last;
    EXPECT_NE(run.err.find("line 7"), std::string::npos) << last << ": " << run.err;
  }
}

TEST(RunScriptTest, HelpListsTheScriptCommands) {
  const auto run = morvi_test::Sim("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* command :
       {"click NAME", "tap X Y", "back", "wait SECONDS", "until popup NAME", "clock +MINUTES", "state",
        "service NAME CALL OUTCOME", "network on|off", "events [NAME]", "properties"})
    EXPECT_NE(run.out.find(command), std::string::npos) << command;
}

}  // namespace
