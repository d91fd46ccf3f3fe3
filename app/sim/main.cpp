// The headless runner: operator commands that drive the game without a window.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/common/Bootstrap.h"
#include "app/common/ScriptRunner.h"
#include "app/sim/Difficulty.h"
#include "app/sim/Play.h"
#include "app/sim/Run.h"
#include "app/sim/Validate.h"
#include "kit/content/Content.h"

namespace {

// One row of the dispatch table. main compares name with the whole of argv[1], passes run the
// arguments that follow it, and returns run's result as the exit code of the process.
struct Command {
  const char* name;
  const char* usage;
  int (*run)(const std::vector<std::string>& args);
};

// A row here is all a command needs to be both found by main and listed in the help, in this
// order. PrintUsage indents only the first line of a usage text, so continuation lines carry their
// own spaces.
const Command kCommands[] = {
    {"validate",
     "validate [--seeds N] [--jobs J] [FILE...]   load and build every level design (or only the given files);\n"
     "                     warn where the goal bot's median winning score over seeds 1 to N (3, 0: no plays)\n"
     "                     is below the first star; J worker processes play at a time (the machine's cores)",
     RunValidate},
    {"play",
     "play (--level N [--set Zumbrel|Levels] | --file DESIGN) [--seed S] [--bot first|greedy|goal | --taps FILE]\n"
     "                     play one level headless and print its result as one JSON line",
     RunPlay},
    {"playall",
     "playall [--bot first|greedy|goal] [--seed S] [--set Zumbrel|Levels] [--levels A-B[,C-D]]\n"
     "                     play every level of the sets (or the numbers --levels names), then a summary line",
     RunPlayAll},
    {"difficulty",
     "difficulty [--set Zumbrel|Levels]... [--dir FOLDER]... [--levels A-B[,C-D]] [--seeds N|A-B]\n"
     "                     [--bot first|greedy|goal] [--jobs J]   play every level over seeds 1 to N (20), or A to B,\n"
     "                     in parallel worker processes\n"
     "                     (J, the machine's cores by default) and print per level the win rate and the\n"
     "                     median moves left and score (and past level 10 a win in under 5 taps), then a\n"
     "                     summary line; --dir plays the level_N.xml\n"
     "                     designs of a folder; the same report in every run, whatever J is",
     RunDifficulty},
    {"run",
     "run [--level N] [--script FILE] [--seed S]\n"
     "                     start the whole game headless (the start scene, or with --level the game scene\n"
     "                     on level N's start-booster popup) and run the script's commands;\n"
     "                     prints a state line at the end, non-zero with the line number on an error;\n"
     "                     the player's data in $MORVI_DATA_DIR (a temporary folder when unset), the\n"
     "                     game backend (backend.db) and the social network (social.db) there too,\n"
     "                     or in $MORVI_BACKEND_DIR: runs naming one folder share one backend",
     RunGame},
};

// The stream is a parameter because help that was asked for goes to stdout, while a wrong call
// reports on stderr and leaves stdout free for results.
void PrintUsage(FILE* to) {
  std::fprintf(to, "usage: morvi-sim --version\n");
  for (const Command& c : kCommands) std::fprintf(to, "       morvi-sim %s\n", c.usage);
  std::fprintf(to, "\nScript commands of run (one a line):\n%s", ScriptRunner::Help().c_str());
}

// Exit code 2 marks a wrong call, unlike the 0 that --help returns after printing the same text.
int Usage() {
  PrintUsage(stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The argc test has to come first: without arguments argv[1] is a null pointer, which strcmp may
  // not be given.
  if (argc > 1 && !std::strcmp(argv[1], "--version")) {
    std::printf("morvi-sim 0.1\n");
    return 0;
  }
  if (argc > 1 && (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h"))) {
    PrintUsage(stdout);
    return 0;
  }
  // From here on argc is at least 2, which the loop's argv[1] and the range starting at argv + 2
  // both rely on.
  if (argc < 2) return Usage();
  for (const Command& c : kCommands)
    if (!std::strcmp(argv[1], c.name)) {
      // Set-up waits until a command has matched, so --version, --help and a mistyped name skip
      // it, and it is finished before the command's own code runs.
      RegisterAllTypes();
      Content::StartRuntime();
      // For "morvi-sim play --level 4" argc is 4 and the command receives {"--level", "4"}; with
      // nothing after the name the vector is empty.
      return c.run(std::vector<std::string>(argv + 2, argv + argc));
    }
  std::fprintf(stderr, "morvi-sim: unknown command \"%s\"\n", argv[1]);
  return Usage();
}
