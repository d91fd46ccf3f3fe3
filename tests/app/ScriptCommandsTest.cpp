// The run script's command table: `--help` is printed from it, so every form of every command
// shows there, at the start of a line; a malformed line fails at its own number, naming what is
// wrong, before anything of it runs.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/common/ScriptCommands.h"
#include "app/common/ScriptRunner.h"

namespace {

// Checks the command table against the printed help, then gives the runner short scripts that hold
// one malformed line. The help test moves a single cursor forward through the printed lines, so
// one pass proves both that a form is present and that it stands in table order. The bad-line
// suite puts each parameter third in a four-line script and expects the first Tick to end the run
// with the exact error and no output.
TEST(ScriptCommandsTest, HelpShowsEveryFormOfEveryCommandInTheTableOrder) {
  const std::string help = ScriptRunner::Help();
  std::vector<std::string> lines;
  std::istringstream in(help);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // The cursor is not reset between forms. A form printed above the one before it in the table is
  // therefore not found, and the search runs to the end.
  size_t at = 0;
  for (const ScriptCommand& c : ScriptCommand::All())
    for (const ScriptCommand::Form& f : c.forms) {
      // The closing space makes the match cover a whole form, so a usage can't match a longer one
      // that merely begins with it. An empty usage adds no separator: the name "back" alone gives
      // two spaces, "back" and one space.
      const std::string start = "  " + std::string(c.name) + (*f.usage ? std::string(" ") + f.usage : "") + " ";
      while (at < lines.size() && lines[at].rfind(start, 0) != 0) ++at;
      // Has to be fatal, because the next check reads lines[at].
      ASSERT_LT(at, lines.size()) << "\"" << start << "\" missing or out of order in\n" << help;
      // Its text stands in the column every other text starts in.
      EXPECT_NE(lines[at].find(std::string(f.help).substr(0, std::string(f.help).find('\n'))), std::string::npos);
    }
  // A continuation line is indented under the texts, not taken for a command.
  for (const std::string& line : lines) {
    // Command lines are indented by exactly two spaces, so a third space marks a continuation.
    if (line.rfind("   ", 0) == 0) {
      // The position counts from zero, so the text starts in the 32nd column. A line of nothing
      // but spaces gives npos and fails too.
      EXPECT_EQ(line.find_first_not_of(' '), 31u) << line;
    }
  }
}

struct BadLine {
  const char* line;
  const char* error;
};

class ScriptBadLineTest : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLineTest, FailsAtItsLineNamingWhatIsWrong) {
  ScriptRunner runner;
  bool printed = false;
  runner.print = [&](const std::string&) { printed = true; };
  // The state line before it would print if the bad line were only found when reached.
  runner.SetLines({"# a comment", "", GetParam().line, "state"});
  // Tick returns true once the run is over, and a failure counts as over. A single call is enough
  // because the error is found before any line runs.
  EXPECT_TRUE(runner.Tick());
  EXPECT_TRUE(runner.failed());
  EXPECT_EQ(runner.errorLine(), 3);
  EXPECT_EQ(runner.error(), std::string("line 3: ") + GetParam().error);
  EXPECT_FALSE(printed);
}

// Several cases sit just past a limit: 366 days of 1440 minutes are 527040, so +527041 is one too
// many. Others begin like a number but are not acceptable, such as "12abc" and "2.5" for a level,
// or 1e6 seconds, which is more than a day.
INSTANTIATE_TEST_SUITE_P(Lines, ScriptBadLineTest,
                         testing::Values(BadLine{"jump 3", "unknown command \"jump\""},
                                         BadLine{"click", "\"click\" takes 1 arguments"},
                                         BadLine{"click A B", "\"click\" takes 1 arguments"},
                                         BadLine{"tap 1", "\"tap\" takes 2 arguments"},
                                         BadLine{"tap best 2", "tap needs two whole numbers"},
                                         BadLine{"tap 1.5 2", "tap needs two whole numbers"},
                                         BadLine{"wait -1", "wait needs a number of seconds from 0 to 86400 (a day)"},
                                         BadLine{"wait soon", "wait needs a number of seconds from 0 to 86400 (a day)"},
                                         BadLine{"wait 1e6", "wait needs a number of seconds from 0 to 86400 (a day)"},
                                         BadLine{"wait 2147483648", "wait needs a number of seconds from 0 to 86400 (a day)"},
                                         BadLine{"until popup", "\"until\" takes 2 to 3 arguments"},
                                         BadLine{"until menu X", "until needs \"popup NAME\" or \"scene NAME\""},
                                         BadLine{"until scene X -2", "until needs a number of seconds from 0 to 86400 (a day)"},
                                         BadLine{"until popup X 1e30", "until needs a number of seconds from 0 to 86400 (a day)"},
                                         BadLine{"clock 5", "clock needs +MINUTES, at most 527040 (366 days)"},
                                         BadLine{"clock +1e308", "clock needs +MINUTES, at most 527040 (366 days)"},
                                         BadLine{"clock +527041", "clock needs +MINUTES, at most 527040 (366 days)"},
                                         BadLine{"progress 0", "progress needs a level from 1 to 10000"},
                                         BadLine{"progress 12abc", "progress needs a level from 1 to 10000"},
                                         BadLine{"progress 2.5", "progress needs a level from 1 to 10000"},
                                         BadLine{"back now", "\"back\" takes 0 arguments"},
                                         BadLine{"state now", "\"state\" takes 0 arguments"},
                                         BadLine{"ad maybe", "ad needs rewarded, closed or unavailable"}));

}  // namespace
