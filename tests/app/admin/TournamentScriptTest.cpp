// A tournament in the whole game, headless: the operator tool starts it on the backend folder a
// player's first run made an account in, and the player's next run joins from the menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/SimRun.h"
#include "support/TestWorld.h"

namespace {

using Json = nlohmann::ordered_json;

// Keeps just the lines that parse as a JSON object with a "scene" key, in output order. Parsing
// with exceptions off turns any other line into a discarded value, which is no object and so is
// skipped; an index into the result therefore counts states, not output lines.
std::vector<Json> States(const std::string& out) {
  std::vector<Json> lines;
  for (const auto& line : morvi_test::Lines(out)) {
    Json j = Json::parse(line, nullptr, false);
    if (j.is_object() && j.contains("scene")) lines.push_back(j);
  }
  return lines;
}

TEST(TournamentScript, JoinFromTheMenu) {
  const std::string dir = morvi_test::TempDir("tournament-script");
  // Both game runs get this same environment, so the second one finds the data and backend folders
  // the first one left.
  const std::string env = "env MORVI_DATA_DIR=" + dir + "/data MORVI_BACKEND_DIR=" + dir + "/backend";
  const auto first =
      morvi_test::Sim("run --script " + std::string(MORVI_FIXTURES) + "/scripts/tournament-shot.txt", env);
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  auto s = States(first.out);
  ASSERT_FALSE(s.empty());
  EXPECT_TRUE(s[0]["tournament"].is_null());
  EXPECT_EQ(s[0]["popups"], Json::array({"PopupTournament"}));

  const std::string settings = dir + "/admin.json";
  // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
  // before the mode is changed and the tool reads it.
  std::ofstream(settings) << Json{{"operator_key", "op"},
                                  {"backend_dir", dir + "/backend"},
                                  {"tournament",
                                   {{"event_name", "Spring Cup"},
                                    {"group_size", 100},
                                    {"event_file", "event.json"},
                                    {"prize", {{"IDItems", {0}}, {"ValueItems", {300}}}}}}}
                                 .dump();
  ::chmod(settings.c_str(), 0600);
  // Each step is a process of its own, so invite can build on start only through what start left
  // on disk.
  for (const char* step : {"start", "invite"}) {
    const std::string command =
        std::string(MORVI_ADMIN) + " --settings " + settings + " tournament " + step + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << step;
  }

  const auto run =
      morvi_test::Sim("run --script " + std::string(MORVI_FIXTURES) + "/scripts/tournament-join-shot.txt", env);
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  s = States(run.out);
  // Guards the indexing below, which would be undefined on a shorter list.
  ASSERT_EQ(s.size(), 3u) << run.out;
  EXPECT_EQ(s[0]["tournament"]["name"], "Spring Cup");
  // The join falls between the first and second states: invited at first, then a member.
  EXPECT_EQ(s[0]["tournament"]["isJoin"], false);
  EXPECT_EQ(s[1]["tournament"]["isJoin"], true);
  EXPECT_EQ(s[1]["tournament"]["ranking"], 1);  // the player alone in the group so far
}

}  // namespace
