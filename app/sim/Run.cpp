/*
 * Runs the whole game headless, one fixed frame at a time, until its script ends or the world asks
 * to quit. RunGame reads the options, sets up a private data folder if none was chosen, seeds the
 * random streams, loads the script and boots GameApp, in that order; then its loop alternates
 * ScriptRunner::Tick and World::Step. Wrong options and a script that does not load return 2, a
 * failed boot or a failed script 1.
 */
#include "app/sim/Run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/common/GameApp.h"
#include "app/common/ScriptRunner.h"
#include "app/sim/Play.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/services/backend/RemoteGameBackend.h"
#include "kit/values/PlayRandom.h"

namespace {

// A private data folder for a run without MORVI_DATA_DIR, removed afterwards.
struct RunData {
  std::string folder;
  RunData() {
    // A folder the caller chose is used as it is; the empty `folder` then tells the destructor to
    // remove nothing.
    if (const char* dir = std::getenv("MORVI_DATA_DIR"); dir && *dir) return;
    std::error_code ec;
    folder = (std::filesystem::temp_directory_path(ec) / ("morvi-run-" + std::to_string(::getpid()))).string();
    // An earlier process with the same pid may have left its data under this name.
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    ::setenv("MORVI_DATA_DIR", folder.c_str(), 1);
    engine::PlayerPrefs::SetPath(folder + "/prefs.db");
  }
  ~RunData() {
    if (folder.empty()) return;
    engine::PlayerPrefs::ForgetUnsaved();
    // The preferences are pointed away from prefs.db before the folder is deleted.
    engine::PlayerPrefs::SetPath(folder + "/closed.db");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

}  // namespace

int RunGame(const std::vector<std::string>& args) {
  std::string script;
  std::uint32_t seed = 1;
  for (size_t i = 0; i < args.size(); ++i) {
    if ((args[i] == "--script" || args[i] == "--seed" || args[i] == "--level") && i + 1 < args.size()) {
      if (args[i] == "--script") script = args[++i];
      else if (args[i] == "--level") {
        std::uint32_t level = 0;
        if (!ParseSeed(args[++i], level) || level < 1) {
          std::fprintf(stderr, "morvi-sim run: --level needs a level number from 1\n");
          return 2;
        }
        GameApp::firstLevel = int(level);
      } else if (!ParseSeed(args[++i], seed)) {
        std::fprintf(stderr, "morvi-sim run: --seed needs a whole number\n");
        return 2;
      }
    } else {
      std::fprintf(stderr, "morvi-sim run: unknown option '%s'\n", args[i].c_str());
      return 2;
    }
  }
  if (engine::Log::Level() < engine::LogLevel::Error) engine::Log::SetLevel(engine::LogLevel::Error);
  // Lives to the end of the function, so the folder is removed on the early returns too and, after
  // a full run, only once the world has been cleared.
  RunData data;
  SeedRandomStreams(seed);
  ScriptRunner runner;
  std::string error;
  if (!script.empty() && !runner.Load(script, error)) {
    std::fprintf(stderr, "morvi-sim run: %s\n", error.c_str());
    return 2;
  }
  GameApp::UseFrameClock();
  if (!GameApp::Boot(error)) {
    std::fprintf(stderr, "morvi-sim run: the game does not start: %s\n", error.c_str());
    return 1;
  }
  engine::World& world = engine::World::Get();
  // The first scene is built at the end of the first frame.
  world.Step(GameApp::kFrameTime);
  // Tick comes first, so the script sees the frame just stepped, and no further frame runs once it
  // has ended.
  while (!runner.Tick() && !world.quitRequested()) {
    world.Step(GameApp::kFrameTime);
    // Game time runs faster than the clock here: a backend server's answer gets a frame's time.
    engine::services::RemoteGameBackend::AwaitAnswers(std::chrono::milliseconds(17));
  }
  std::printf("%s\n", ScriptRunner::State().c_str());
  std::fflush(stdout);
  const bool failed = runner.failed();
  if (failed) std::fprintf(stderr, "morvi-sim run: %s%s\n", script.c_str(), (": " + runner.error()).c_str());
  world.Quit();
  world.Clear();
  return failed ? 1 : 0;
}
