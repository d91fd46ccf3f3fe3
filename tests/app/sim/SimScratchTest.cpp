// What the headless runner leaves behind and says when its input ends early: its scratch folder
// goes to the temporary folder (never the current one) and is removed also when the run is
// stopped; a taps file that runs out is named.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/SimRun.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;
using morvi_test::Sim;

namespace {

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path().filename().string());
  return out;
}

std::string Sim() { return std::string(MORVI_BINARY_DIR) + "/app/morvi-sim"; }

}  // namespace

TEST(SimScratch, AMissingOrFileTmpdirNeverPutsTheFolderInTheCurrentDirectory) {
  const std::string cwd = morvi_test::TempDir("sim-cwd");
  const std::string notAFolder = cwd + "/tmpfile";
  std::ofstream(notAFolder) << "x";
  for (const std::string& tmpdir : {cwd + "/missing", notAFolder}) {
    SCOPED_TRACE(tmpdir);
    const std::string command =
        "cd " + cwd + " && TMPDIR=" + tmpdir + " " + Sim() + " play --level 1 --seed 3 >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(Entries(cwd), std::vector<std::string>{"tmpfile"});
  }
}

TEST(SimScratch, TheFolderGoesWhenTheRunIsStoppedAndStaleOnesAreSweptUp) {
  const std::string tmp = morvi_test::TempDir("sim-tmpdir");
  // Left by a run that was killed outright (no such process).
  fs::create_directories(tmp + "/morvi-sim-999999999-abcdef");

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ::execl(Sim().c_str(), "morvi-sim", "playall", "--seed", "1", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Once its own folder is there (the stale one gone), the run is stopped.
  for (;;) {
    const std::vector<std::string> now = Entries(tmp);
    if (now.size() == 1 && now[0].rfind("morvi-sim-" + std::to_string(child) + "-", 0) == 0) break;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WNOHANG), 0) << "the run ended before it was stopped";
    usleep(10000);
  }
  ASSERT_EQ(kill(child, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
  EXPECT_TRUE(Entries(tmp).empty());
}

TEST(SimScratch, ATapsFileThatRunsOutIsNamed) {
  const std::string taps = morvi_test::TempDir("sim-taps") + "/taps.txt";
  std::ofstream(taps) << "0 0\n1 1\n";
  const morvi_test::SimRun run = Sim("play --level 1 --seed 1 --taps " + taps);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(taps + ": the taps ran out after 2 taps, before the level ended"), std::string::npos)
      << run.err;
}
