// The headless runner's play commands, run as the operator runs them: the real binary.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "support/SimRun.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

using Outcome = morvi_test::SimRun;
using morvi_test::Sim;

using morvi_test::Lines;

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::string path = morvi_test::TempDir("sim-" + name) + "/" + name;
  std::ofstream(path) << text;
  return path;
}

// A resources tree that holds everything of the shipped one, but of each level set only a fixed
// sample: the first level, the levels checked below with the ones before them, and one late on
// the road. Playing all 300 designs twice would take minutes; the difficulty report plays them all.
std::string SampleResources() {
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(MORVI_FIXTURES) / ".." / ".." / "resources";
  const fs::path root = fs::path(morvi_test::TempDir("playall-sample")) / "resources";
  fs::create_directories(root);
  for (const fs::directory_entry& e : fs::directory_iterator(shipped)) {
    const std::string name = e.path().filename().string();
    if (name == "ZumbrelLevels" || name == "Levels") continue;
    fs::create_directory_symlink(fs::absolute(e.path()), root / name);
  }
  const std::pair<const char*, std::vector<int>> samples[] = {{"ZumbrelLevels", {1, 11, 12, 150}},
                                                              {"Levels", {1, 5, 6, 13, 14, 101}}};
  for (const auto& [set, sample] : samples) {
    fs::create_directories(root / set);
    for (int n : sample) {
      const std::string file = "level_" + std::to_string(n) + ".xml";
      fs::create_symlink(fs::absolute(shipped / set / file), root / set / file);
    }
  }
  return root.string();
}

TEST(PlayTool, PlayAllWithTheGreedyBotFinishesBothLevelSetsTheSameWayTwice) {
  const std::string sample = "env MORVI_RESOURCES=" + SampleResources();
  const Outcome first = Sim("playall --bot greedy --seed 1", sample);
  ASSERT_EQ(first.status, 0) << first.out << first.err;
  const std::vector<std::string> lines = Lines(first.out);
  ASSERT_GE(lines.size(), 3u);
  int levels = -1, won = -1, lost = -1, errors = -1;
  ASSERT_EQ(
      std::sscanf(lines.back().c_str(), "levels: %d, won: %d, lost: %d, errors: %d", &levels, &won, &lost, &errors), 4)
      << lines.back();
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(levels, int(lines.size()) - 1);
  EXPECT_EQ(won + lost, levels);
  EXPECT_EQ(lines.front().rfind("ZumbrelLevels/level_1: {", 0), 0u) << lines.front();
  EXPECT_NE(first.out.find("Levels/level_1: {"), std::string::npos);

  EXPECT_NE(first.out.find("ZumbrelLevels/level_150: {"), std::string::npos);
  EXPECT_NE(first.out.find("Levels/level_101: {"), std::string::npos);

  const Outcome second = Sim("playall --bot greedy --seed 1", sample);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.out, first.out);

  // A level inside the run starts as it starts alone: nothing of the levels before it (the
  // player's record of them, the streams) carries over. These levels come after runs of wins
  // that would cut their moves, and after levels that draw from the streams differently.
  for (const auto& [set, folder, number] :
       {std::tuple{"Zumbrel", "ZumbrelLevels", 12}, {"Levels", "Levels", 6}, {"Levels", "Levels", 14}}) {
    const std::string name = std::string(folder) + "/level_" + std::to_string(number) + ": ";
    SCOPED_TRACE(name);
    const auto at =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(name, 0) == 0; });
    ASSERT_NE(at, lines.end());
    const Outcome alone =
        Sim("play --bot greedy --seed 1 --set " + std::string(set) + " --level " + std::to_string(number), sample);
    ASSERT_EQ(alone.status, 0) << alone.err;
    EXPECT_EQ(name + alone.out, *at + "\n");
  }
}

TEST(PlayTool, OneLevelPlaysTheSameUnderAnyAddressLayout) {
  // Nothing the game decides may follow where objects happen to lie in memory: the same level
  // and seed, with address randomisation off, on, and with the stack moved by a larger
  // environment, give one line and one board digest.
  const std::string args = "play --level 8 --set Zumbrel --seed 7 --bot greedy";
  const Outcome plain = Sim(args);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::string padding(3000, 'x');
  const std::vector<std::string> launchers{"setarch $(uname -m) -R",
                                           "env MORVI_TEST_PADDING=" + padding + " setarch $(uname -m) -R"};
  for (const std::string& launcher : launchers) {
    SCOPED_TRACE(launcher.substr(0, 40));
    const Outcome other = Sim(args, launcher);
    ASSERT_EQ(other.status, 0) << other.err;
    EXPECT_EQ(other.out, plain.out);
  }
}

TEST(PlayTool, PlayPrintsOneReproducibleJsonLine) {
  const Outcome run = Sim("play --level 2 --set Levels --seed 3 --bot first");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  const nlohmann::json j = nlohmann::json::parse(lines[0]);
  const std::vector<std::string> keys{"level", "result", "moves_used", "moves_left",
                                      "score", "stars",  "frames",     "hash"};
  std::vector<std::string> order;
  for (auto it = j.begin(); it != j.end(); ++it) order.push_back(it.key());
  std::sort(order.begin(), order.end());
  std::vector<std::string> sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(order, sorted);
  EXPECT_EQ(j["level"], 2);
  EXPECT_TRUE(j["result"] == "win" || j["result"] == "lose");
  EXPECT_GT(j["moves_used"].get<int>(), 0);
  EXPECT_GT(j["frames"].get<int>(), 0);
  EXPECT_EQ(j["hash"].get<std::string>().size(), 64u);
  EXPECT_EQ(Sim("play --level 2 --set Levels --seed 3 --bot first").out, run.out);
}

TEST(PlayTool, TheGoalBotSetsOffABombBesideWhatOnlyBombsBreak) {
  // A rock under a bomb, and the one group of the board far from both: the rock is the goal.
  const std::string design = std::string(MORVI_FIXTURES) + "/bots/bomb-beside-rock.xml";
  struct Case {
    const char* bot;
    const char* result;
  };
  // The greedy bot keeps tapping the groups the generators bring and never the bomb.
  for (const Case& c : {Case{"goal", "win"}, Case{"greedy", "lose"}}) {
    SCOPED_TRACE(c.bot);
    const Outcome run = Sim("play --file " + design + " --seed 1 --bot " + c.bot);
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(Lines(run.out).at(0));
    EXPECT_EQ(j["result"], c.result) << run.out;
    if (std::string(c.bot) == "goal") {
      EXPECT_EQ(j["moves_used"], 1) << run.out;
    }
  }
}

TEST(PlayTool, TapsFromAFileGoThroughTheTouchPath) {
  // One tap on the group of three wins a level whose third star is 30 points.
  const std::string design = WriteFile("three.xml", tap_test::ThreeInARow("star1=\"10\" star2=\"20\" star3=\"30\""));
  for (const char* taps : {"(1, 0)\n", "# the group\n1 0\n"}) {
    SCOPED_TRACE(taps);
    const Outcome run = Sim("play --file " + design + " --taps " + WriteFile("taps.txt", taps));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["result"], "win");
    EXPECT_EQ(j["moves_used"], 1);
    EXPECT_GE(j["score"].get<int>(), 30);
  }
}

TEST(PlayTool, TapsThatRunOutBeforeTheEndAreAnErrorNamingTheFile) {
  // The only tap is on a lone chip: nothing happens, and the level waits for a tap the file does
  // not hold.
  const std::string design = WriteFile("three.xml", tap_test::ThreeInARow());
  const std::string taps = WriteFile("lone.txt", "(4, 0)\n");
  const Outcome run = Sim("play --file " + design + " --taps " + taps);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find(taps + ": the taps ran out after 1 tap, before the level ended"), std::string::npos)
      << run.err;
}

TEST(PlayTool, RefusesBadArguments) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"play", "give either --level N or --file DESIGN"},
      {"play --level 1 --file x.xml", "give either --level N or --file DESIGN"},
      {"play --level one", "--level wants a level number"},
      {"play --level 1 --bot nobody", "unknown bot \"nobody\""},
      {"play --level 1 --set Elsewhere", "unknown level set \"Elsewhere\""},
      {"play --level 1 --bot first --taps t.txt", "give either --bot NAME or --taps FILE"},
      {"playall --seed minus", "--seed wants a number"},
      {"playall --set Elsewhere", "unknown level set \"Elsewhere\""},
      {"playall --levels 3-1", "--levels wants N, A-B or a list of them"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome run = Sim(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  const Outcome missing = Sim("play --level 999 --set Levels");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Levels/level_999: no such level"), std::string::npos) << missing.err;
  const Outcome badTaps = Sim("play --level 1 --taps " + WriteFile("bad.txt", "1 0\n(2; 3)\n"));
  EXPECT_EQ(badTaps.status, 2);
  EXPECT_NE(badTaps.err.find("bad.txt:2: expected \"x y\" or \"(x, y)\""), std::string::npos) << badTaps.err;
}

}  // namespace
