// `morvi-sim run` as an operator runs it: a script through the whole game, its state lines and
// its errors.
#include <gtest/gtest.h>

#include <fstream>

#include "support/SimRun.h"

namespace {

std::string Script(const std::string& name, const std::string& text) {
  const std::string path = morvi_test::TempDir("scripts-" + name) + "/script.txt";
  std::ofstream(path) << text;
  return path;
}

TEST(RunScriptTest, FromAnEmptyDataFolderThroughTheIntroToTheMenuAndItsSettings) {
  const std::string data = morvi_test::TempDir("run-first");
  const std::string env = "env MORVI_DATA_DIR=" + data;
  const auto first = morvi_test::Sim("run --script " + Script("first",
                                                              "until scene VideoPlayer 10\n"
                                                              "state\n"
                                                              "until scene MenuScene 5\n"
                                                              "wait 3\n"
                                                              "click BtnSetting\n"
                                                              "until popup PopupSetting 2\n"
                                                              "state\n"
                                                              "back\n"
                                                              "wait 1\n"),
                                     env);
  ASSERT_EQ(first.status, 0) << first.err;
  std::istringstream lines(first.out);
  std::string intro, opened, last;
  std::getline(lines, intro);
  std::getline(lines, opened);
  std::getline(lines, last);
  EXPECT_NE(intro.find(R"("scene":"VideoPlayer")"), std::string::npos) << intro;
  EXPECT_NE(opened.find(R"("popups":["PopupSetting"])"), std::string::npos) << opened;
  EXPECT_NE(opened.find(R"("scene":"MenuScene")"), std::string::npos) << opened;
  EXPECT_NE(opened.find(R"("lives":5)"), std::string::npos) << opened;
  EXPECT_NE(last.find(R"("popups":[])"), std::string::npos) << last;
  // A second start on the same data goes straight to the menu.
  const auto second = morvi_test::Sim("run --script " + Script("second", "until scene MenuScene 10\nstate\n"), env);
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find(R"("scene":"MenuScene")"), std::string::npos) << second.out;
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

TEST(RunScriptTest, HelpListsTheScriptCommands) {
  const auto run = morvi_test::Sim("--help");
  EXPECT_EQ(run.status, 0);
  for (const char* command :
       {"click NAME", "tap X Y", "back", "wait SECONDS", "until popup NAME", "clock +MINUTES", "state"})
    EXPECT_NE(run.out.find(command), std::string::npos) << command;
}

}  // namespace
