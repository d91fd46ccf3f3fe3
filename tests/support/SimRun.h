#pragma once
// Runs the headless runner as its own process, the way an operator or a script does, and keeps
// its exit status, standard output and standard error.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestWorld.h"

namespace morvi_test {

struct SimRun {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// `args` follow "morvi-sim"; stderr goes to a file of its own so the two streams stay apart.
// `launcher` goes before the program (such as "setarch x86_64 -R" or "env NAME=value").
inline SimRun Sim(const std::string& args, const std::string& launcher = "") {
  const std::string errFile = TempDir("sim-stderr") + "/stderr.txt";
  const std::string command = launcher + (launcher.empty() ? "" : " ") + std::string(MORVI_BINARY_DIR) +
                              "/app/morvi-sim " + args + " 2>" + errFile;
  SimRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  run.err = text.str();
  return run;
}

// The lines of a program's output, without their ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// `morvi-sim run` on a script of tests/fixtures/scripts, with `data` as its data folder.
inline SimRun RunScript(const std::string& name, const std::string& data) {
  return Sim("run --script " + std::string(MORVI_FIXTURES) + "/scripts/" + name, "env MORVI_DATA_DIR=" + data);
}

}  // namespace morvi_test
