// The operator's check of the level designs: `morvi-sim validate` over the shipped level sets and
// over broken designs, one per kind of fault.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/TestWorld.h"

namespace {

struct Outcome {
  int status = -1;
  std::string output;
};

Outcome Validate(const std::string& args) {
  const std::string command = std::string(MORVI_BINARY_DIR) + "/app/morvi-sim validate " + args + " 2>&1";
  Outcome run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace

TEST(ValidateTool, EveryShippedDesignLoadsAndBuilds) {
  // Without the star check's plays (StarsOutOfReachAreWarned plays one design).
  Outcome run = Validate("--seeds 0");
  EXPECT_EQ(run.status, 0) << run.output;
  // The shipped designs play as they read: not one warning.
  EXPECT_EQ(run.output.find("warn "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ok     ZumbrelLevels/level_1 "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("ok     Levels/level_1 "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(" ok, 0 faulty"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("FAULT"), std::string::npos) << run.output;
}

TEST(ValidateTool, RejectsEachKindOfBrokenDesign) {
  struct Case {
    const char* file;
    const char* fault;
  };
  const Case cases[] = {
      {"duplicate_slot.xml", "slot (1, 2): a second slot at the same position"},
      {"colour_count_above_mask.xml", "color 4: the mask holds only 2 colours"},
      {"star_scores_zero.xml", "star scores 0, 400, 900: they must be above 0 and rising"},
      {"star_scores_unordered.xml", "star scores 500, 400, 900: they must be above 0 and rising"},
      {"unknown_template.xml", "slot (2, 1): unknown slot content template \"SimpelChip\""},
      {"parse_error.xml", "XML error at line 17"},
      {"path_flag_off_board.xml", "character path: (7, 8) is flagged Top towards (7, 9), which is no slot"},
  };
  std::string all;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = std::string(MORVI_FIXTURES) + "/designs/" + c.file;
    all += " " + path;
    Outcome run = Validate(path);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("FAULT  " + path + ": "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.fault), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("1 designs: 0 ok, 1 faulty"), std::string::npos) << run.output;
  }
  // Together with a sound design, every broken one is named and the sound one passes.
  Outcome run = Validate(std::string(MORVI_FIXTURES) + "/../../resources/ZumbrelLevels/level_1.xml" + all);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("8 designs: 1 ok, 7 faulty"), std::string::npos) << run.output;
}

// A design whose first star lies above every score a win reaches is warned about, and passes;
// with the plays left out it is not.
TEST(ValidateTool, StarsOutOfReachAreWarned) {
  const std::string path = std::string(MORVI_FIXTURES) + "/designs/stars_out_of_reach.xml";
  Outcome run = Validate("--seeds 2 " + path);
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("warn   " + path + ": the goal bot's median winning score "), std::string::npos)
      << run.output;
  // One worker at a time, the options in either order: the same report.
  EXPECT_EQ(Validate("--jobs 1 --seeds 2 " + path).output, run.output);
  EXPECT_NE(run.output.find(" won of seeds 1-2) is below the first star 900000"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("1 designs: 1 ok, 0 faulty"), std::string::npos) << run.output;
  // The sound fixture of the difficulty tool: its stars are within reach.
  Outcome sound = Validate("--seeds 2 " + std::string(MORVI_FIXTURES) + "/difficulty/level_1.xml");
  EXPECT_EQ(sound.output.find("warn "), std::string::npos) << sound.output;
  Outcome unplayed = Validate("--seeds 0 " + path);
  EXPECT_EQ(unplayed.output.find("warn "), std::string::npos) << unplayed.output;
  EXPECT_NE(Validate("--seeds x " + path).output.find("--seeds wants a number from 0 to 100"), std::string::npos);
  EXPECT_NE(Validate("--jobs 0 " + path).output.find("--jobs wants a number from 1 to 256"), std::string::npos);
}

// A popup is opened by its class, which names its template: a copy of the resources without the
// win popup's template fails validation ahead of any play, naming the class and the path.
TEST(ValidateTool, APopupClassWhoseTemplateIsMissingIsAFault) {
  namespace fs = std::filesystem;
  const std::string root = morvi_test::TempDir("validate-no-popup") + "/resources";
  fs::remove_all(root);
  fs::copy(std::string(MORVI_FIXTURES) + "/../../resources", root, fs::copy_options::recursive);
  ASSERT_TRUE(fs::remove(root + "/Popups/PopupWin.json"));
  ::setenv("MORVI_RESOURCES", root.c_str(), 1);
  Outcome run = Validate("--seeds 0 " + root + "/ZumbrelLevels/level_1.xml");
  ::unsetenv("MORVI_RESOURCES");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("FAULT  popup PopupGameWin: no template Popups/PopupWin\n"), std::string::npos)
      << run.output;
  // Only that one: every other popup class finds its template.
  EXPECT_EQ(run.output.find("FAULT  popup ", run.output.find("FAULT  popup ") + 1), std::string::npos) << run.output;
  fs::remove_all(fs::path(root).parent_path());
}
