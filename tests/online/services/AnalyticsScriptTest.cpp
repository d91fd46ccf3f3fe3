// `morvi-sim run` plays level 1 of a first run and reads the analytics events table: the level's
// start and end with their parameters; with every analytics call refused it still plays to the
// win and the table stays empty.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/SimRun.h"

namespace {

using morvi_test::Lines;

// The lines that are events of the table, by name.
std::vector<nlohmann::ordered_json> Events(const std::vector<std::string>& lines, const std::string& name) {
  // Matching lines keep the order of the output. ordered_json also keeps a record's keys in the
  // order they were written, which the parameter order check below depends on.
  std::vector<nlohmann::ordered_json> out;
  for (const auto& l : lines) {
    // The output also holds lines that are not events, and parse throws on text that is not JSON,
    // so the cheap search for the quoted key comes first.
    if (l.find("\"seq\"") == std::string::npos) continue;
    const auto j = nlohmann::ordered_json::parse(l);
    if (j.at("name") == name) out.push_back(j);
  }
  return out;
}

TEST(AnalyticsScriptTest, APlayedLevelShowsItsStartAndEndInTheEventsTable) {
  const auto run = morvi_test::RunScript("analytics-level.txt", morvi_test::TempDir("run-analytics"));
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  // Guards lines[1], which is read next; the script's first line of output is not examined.
  ASSERT_GE(lines.size(), 2u) << run.out;
  EXPECT_NE(lines[1].find(R"("popups":["PopupWin"])"), std::string::npos) << lines[1];
  ASSERT_EQ(Events(lines, "play_level_1").size(), 1u) << run.out;
  const auto story = Events(lines, "storyMode");
  // Exactly one, so that story[0] exists and a doubled report is caught as well.
  ASSERT_EQ(story.size(), 1u) << run.out;
  const auto& p = story[0].at("params");
  // Numbers are compared as text because the table holds the parameters as strings: "1", not 1.
  EXPECT_EQ(p.at("level"), "1");
  EXPECT_EQ(p.at("status"), "win");
  EXPECT_EQ(p.at("usedMoveTazlet"), "0");
  // The exact count depends on how the level was played, so only a positive number is asked for;
  // stoi throws if the text does not begin with a number.
  EXPECT_GT(std::stoi(p.at("usedMoveVrome").get<std::string>()), 0);
  EXPECT_GT(std::stoi(p.at("score").get<std::string>()), 0);
  // Parameters in the catalogue's order.
  std::vector<std::string> keys;
  for (const auto& [k, v] : p.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"level", "usedMoveVrome", "usedMoveTazlet", "score", "status",
                                            "firstWinCount", "winstreakBoosters", "vromePlayTime", "tazletPlayTime"}));
  const auto up = Events(lines, "level_up");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].at("params").at("level"), "1");
  // A higher seq means a later event, so level_up has to follow the storyMode record of the same
  // win.
  EXPECT_GT(up[0].at("seq").get<long>(), story[0].at("seq").get<long>());
}

TEST(AnalyticsScriptTest, WithEveryAnalyticsCallFailingTheLevelStillPlaysToTheEnd) {
  const auto run = morvi_test::RunScript("analytics-level-failing.txt", morvi_test::TempDir("run-analytics-fail"));
  // Refused analytics calls must not change the exit status either.
  ASSERT_EQ(run.status, 0) << run.err;
  const auto lines = Lines(run.out);
  ASSERT_GE(lines.size(), 2u) << run.out;
  // The same win popup as in the run with working analytics, so the level really got to its end
  // before the table is found empty.
  EXPECT_NE(lines[1].find(R"("popups":["PopupWin"])"), std::string::npos) << lines[1];
  EXPECT_TRUE(Events(lines, "storyMode").empty()) << run.out;
  EXPECT_TRUE(Events(lines, "play_level_1").empty()) << run.out;
}

TEST(AnalyticsScriptTest, AServiceCommandThatDoesNotReadFailsWithItsLine) {
  const std::string dir = morvi_test::TempDir("run-service-bad");
  // The error is a fragment to be found in the error output, not the whole message.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {{"service ads * fail", "no local service \"ads\""},
               {"service analytics LogEvent sometimes", "unknown outcome sometimes"},
               {"service database GetValue delay", "delay takes one number of frames"},
               {"network maybe", "\"network\" takes on or off"}};
  for (const Case& c : cases) {
    const std::string path = dir + "/script.txt";
    std::ofstream(path) << "state\n" << c.line << "\n";
    const auto run = morvi_test::Sim("run --script " + path, "env MORVI_DATA_DIR=" + dir);
    EXPECT_NE(run.status, 0) << c.line;
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
  }
}

}  // namespace
