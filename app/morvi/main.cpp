// The game executable. Without options it starts as a player's game does, at the splash screen;
// with --level N it opens that level directly and plays it with the mouse.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/common/Bootstrap.h"
#include "app/common/GameVersion.h"
#include "app/common/GameApp.h"
#include "app/common/GameSceneBuilder.h"
#include "app/common/ScriptRunner.h"
#include "app/common/WindowLoop.h"
#include "board/design/LevelAssistant.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalBilling.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Content.h"
#include "rule/scene/GameSceneLevel.h"

using namespace engine;

// Takes --script FILE out of the arguments.
bool TakeScript(std::vector<std::string>& args, std::string& script, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i)
    if (args[i] == "--script") {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = "--script needs a file";
        return false;
      }
      script = args[i + 1];
      args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
      return true;
    }
  return true;
}

// The whole game from its splash screen, driven by a script; the screenshot shows its end.
int RunScript(WindowLoop::Options options, const std::string& script) {
  ScriptRunner runner;
  std::string error;
  if (!script.empty() && !runner.Load(script, error)) {
    std::fprintf(stderr, "morvi: %s\n", error.c_str());
    return 2;
  }
  bool booted = true;
  bool started = false;
  std::string state;
  // Without a script the game runs until the window closes.
  if (!script.empty())
    options.until = [&] {
      if (!started) {  // the first scene is built at the end of the first frame
        started = true;
        return false;
      }
      if (!runner.Tick()) return false;
      if (state.empty()) state = ScriptRunner::State();
      return true;
    };
  const int code = WindowLoop::Run(options, [&] {
    booted = GameApp::Boot(error);
    if (!booted) World::Get().RequestQuit();
  });
  if (!booted) {
    std::fprintf(stderr, "morvi: the game does not start: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s\n", state.c_str());
  if (runner.failed()) {
    std::fprintf(stderr, "morvi: %s: %s\n", script.c_str(), runner.error().c_str());
    return 1;
  }
  return code;
}

int main(int argc, char** argv) {
  WindowLoop::Options options;
  GameSceneBuilder::Options level;
  std::vector<std::string> windowRest, rest, args(argv + 1, argv + argc);
  std::string script, scriptError;
  if (!TakeScript(args, script, scriptError)) {
    std::fprintf(stderr, "morvi: %s\n", scriptError.c_str());
    return 2;
  }
  if (args.size() == 1 && args.front() == "--version") {
    const std::optional<std::string> version = GameVersion();
    if (!version) {
      std::fprintf(stderr, "morvi: the game's version cannot be read from its game manager template\n");
      return 1;
    }
    std::printf("morvi %s\n", version->c_str());
    return 0;
  }
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") {
      std::printf(
          "usage: morvi --version\n"
          "       morvi %s %s [--script FILE]\n"
          "  the game in a window, from its splash screen: the mouse is the touch, Escape the back key\n"
          "  --level N            open level N directly\n"
          "  --set Zumbrel|Levels the level set (default: the one the remote setting chooses)\n"
          "  --boosters A,B       queue boosters by item name before the first tap\n"
          "  --script FILE        run a morvi-sim script in the window (see morvi-sim --help)\n"
          "  --size WxH           the window's size in pixels (default 540x960)\n"
          "  --screenshot FILE    write a picture of the last frame and exit (--frames N)\n"
          "  Escape cancels a running booster, else leaves the level (booked as a quit)\n",
          WindowLoop::OptionsUsage(), GameSceneBuilder::OptionsUsage());
      return 0;
    }
  std::string error;
  if (!WindowLoop::ParseOptions(args, options, windowRest, error) ||
      !GameSceneBuilder::ParseOptions(windowRest, level, rest, error) || !rest.empty()) {
    if (error.empty()) error = "unknown option '" + rest.front() + "'";
    std::fprintf(stderr, "morvi: %s\nusage: morvi %s %s [--script FILE]\n", error.c_str(), WindowLoop::OptionsUsage(),
                 GameSceneBuilder::OptionsUsage());
    return 2;
  }
  RegisterAllTypes();
  Content::StartRuntime();
  // In the window an ad is a full-screen placeholder with a countdown and a close button.
  if (auto* ads = dynamic_cast<engine::services::LocalAdNetwork*>(&engine::services::AdNetwork::Get()))
    ads->SetWindowed(true);
  // In the window a purchase asks the player in the test store's own dialog.
  if (auto* store = dynamic_cast<engine::services::LocalBilling*>(&engine::services::Billing::Get()))
    store->SetWindowed(true);
  // A level asked for without start boosters is entered as the game enters it: through its
  // start-booster popup. With --boosters the level opens at once with them queued.
  if (level.level > 0 && level.boosters.empty()) {
    GameApp::firstLevel = level.level;
    // The set asked for wins over the remote setting from the start.
    if (!level.set.empty()) LevelAssistant::folderOverride = GameSceneLevel::SetFolder(level.set);
    return RunScript(options, script);
  }
  if (!script.empty()) return RunScript(options, script);
  if (level.level == 0) {
    bool booted = true;
    std::string bootError;
    const int code = WindowLoop::Run(options, [&] {
      booted = GameApp::Boot(bootError);
      if (!booted) World::Get().RequestQuit();
    });
    if (!booted) {
      std::fprintf(stderr, "morvi: the game does not start: %s\n", bootError.c_str());
      return 1;
    }
    return code;
  }
  bool built = true;
  const int code = WindowLoop::Run(options, [&] {
    built = GameSceneBuilder::Build(level);
    if (!built) World::Get().RequestQuit();
  });
  if (!built) {
    std::fprintf(stderr, "morvi: level %d cannot be opened\n", level.level);
    return 1;
  }
  return code;
}
