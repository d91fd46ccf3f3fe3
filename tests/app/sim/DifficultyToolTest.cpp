// The difficulty report, `morvi-sim difficulty`, over a small folder of designs: an easy level,
// one that cannot be won in its three moves, and one that does not start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/SimRun.h"

namespace {

using morvi_test::Sim;

// The number after "key": in a JSON line; -1 when it is not there.
int JsonNumber(const std::string& line, const std::string& key) {
  // The two quotes and the colon are three characters, so the number starts at + key.size() + 3:
  // in "score":120 the match is at 0 and the digits begin at 8. atoi stops at the first character
  // that is no digit.
  const size_t at = line.find("\"" + key + "\":");
  return at == std::string::npos ? -1 : std::atoi(line.c_str() + at + key.size() + 3);
}

const std::string kFolder = std::string(MORVI_FIXTURES) + "/difficulty";

}  // namespace

// Both reports are compared whole, so neither the order of the lines nor a figure may depend on
// which of the three workers finishes first.
TEST(DifficultyTool, ReportsEveryLevelTheSameWhateverTheWorkerCount) {
  const morvi_test::SimRun one = Sim("difficulty --dir " + kFolder + " --levels 1-2 --seeds 2 --jobs 1");
  const morvi_test::SimRun many = Sim("difficulty --dir " + kFolder + " --levels 1-2 --seeds 2 --jobs 3");
  ASSERT_EQ(one.status, 0) << one.out;
  EXPECT_EQ(one.out, many.out);
  EXPECT_NE(one.out.find(kFolder + "/level_1: win 100% (2/2), moves left "), std::string::npos) << one.out;
  EXPECT_NE(one.out.find(kFolder + "/level_2: win 0% (0/2), moves left 0, score "), std::string::npos) << one.out;
  // --levels 1-2 keeps the design that does not start out of the run, which is why the exit status
  // above can be 0.
  EXPECT_EQ(one.out.find("level_3"), std::string::npos) << one.out;
  // Two levels by two seeds make 4 plays; level_1 wins both of its own, so 2 of 4 is 50.0%.
  // level_2 at 0% is counted three times: as never won, below 5% and below 90%.
  EXPECT_NE(one.out.find("levels: 2, seeds: 2, plays: 4, won: 2 (50.0%), never won: 1, below 5%: 1, "
                         "first 20 below 90%: 1, won in under 5 taps past level 10: 0, errors: 0\n"),
            std::string::npos)
      << one.out;
}

TEST(DifficultyTool, AWorkersPlayIsTheLonePlayOfThatSeed) {
  // One seed: the medians are that play's own figures, for seed 1 and for a range of one seed.
  struct Case {
    // "1" is a count and plays seed 1, "7-7" is a range and plays seed 7; the number in the next
    // field must name that same seed for the lone run.
    const char* seeds;
    int seed;
    const char* summary;
  };
  for (const Case& c : {Case{"1", 1, "seeds: 1, plays: 1,"}, Case{"7-7", 7, "seeds: 7-7, plays: 1,"}}) {
    SCOPED_TRACE(c.seeds);
    const morvi_test::SimRun report = Sim("difficulty --dir " + kFolder + " --levels 1 --seeds " + c.seeds);
    ASSERT_EQ(report.status, 0) << report.out;
    const morvi_test::SimRun lone = Sim("play --file " + kFolder + "/level_1.xml --seed " + std::to_string(c.seed));
    ASSERT_EQ(lone.status, 0) << lone.out;
    // A lone play that used 12 moves must be reported with 8 left. A missing key would give 20 -
    // (-1) = 21, more than the design has.
    const int movesLeft = 20 - JsonNumber(lone.out, "moves_used");  // the design's 20 moves
    // The closing newline pins the end of the line: a score of 120 cannot pass for 1200, and no
    // errors part may follow.
    EXPECT_NE(report.out.find("level_1: win 100% (1/1), moves left " + std::to_string(movesLeft) + ", score " +
                              std::to_string(JsonNumber(lone.out, "score")) + "\n"),
              std::string::npos)
        << report.out << lone.out;
    EXPECT_NE(report.out.find(c.summary), std::string::npos) << report.out;
    // Standard error is no terminal here: no progress line.
    EXPECT_EQ(report.err.find("played"), std::string::npos) << report.err;
  }
}

TEST(DifficultyTool, ADesignThatDoesNotStartIsAnErrorOfEveryPlay) {
  // Without --levels all three designs are played, 3 x 2 = 6 plays. The failing one turns the exit
  // status to 1, yet the report is still printed to its totals.
  const morvi_test::SimRun run = Sim("difficulty --dir " + kFolder + " --seeds 2 --jobs 2");
  EXPECT_EQ(run.status, 1) << run.out;
  // No play of level_3 yields figures, so both medians are printed as "-". Errors are counted per
  // play, one for each seed.
  EXPECT_NE(run.out.find("/level_3: win 0% (0/2), moves left -, score -, errors 2: seed 1: "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("unknown slot content template \"SimpelChip\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("levels: 3, seeds: 2, plays: 6, "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(", errors: 2\n"), std::string::npos) << run.out;
}

TEST(DifficultyTool, RefusesBadArguments) {
  struct Case {
    const char* args;
    const char* message;
  };
  // The last two rows differ from the rest: "--levels 900" is well formed but selects nothing, and
  // "--seeds" without a value is refused as an unexpected argument.
  const Case cases[] = {
      {"--seeds 0", "--seeds wants N or A-B (from 1), got \"0\""},
      {"--seeds 9-3", "--seeds wants N or A-B (from 1), got \"9-3\""},
      {"--seeds 0-3", "--seeds wants N or A-B (from 1), got \"0-3\""},
      {"--seeds 4-", "--seeds wants N or A-B (from 1), got \"4-\""},
      {"--jobs x", "--jobs wants a number from 1, got \"x\""},
      {"--levels 5-2", "--levels wants N, A-B or a list of them, got \"5-2\""},
      {"--levels 1,", "--levels wants N, A-B or a list of them, got \"1,\""},
      {"--set Nope", "unknown level set \"Nope\""},
      {"--bot clever", "unknown bot \"clever\""},
      {"--dir /nonexistent/designs", "cannot read the folder \"/nonexistent/designs\""},
      {"--levels 900 --set Levels", "no level to play"},
      {"--seeds", "unexpected argument \"--seeds\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const morvi_test::SimRun run = Sim(std::string("difficulty ") + c.args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}
