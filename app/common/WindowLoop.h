#pragma once
// The game's window: opens an SDL window, feeds its mouse and keys to engine::Input (the mouse is
// the touch, Escape is the back key) and steps the world with the real frame time, about 60
// frames a second, until the window is closed or the game asks to quit.
//
// With --frames N it runs N frames of a fixed 1/60 s instead and ends; with --screenshot FILE it
// also writes frame N (default 1) as a PNG.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class ChangedFrameBackend;
}

class WindowLoop {
 public:
  struct Options {
    std::string program = "morvi";  // names the program in messages
    std::string title = "Morvi";
    int width = 540;
    int height = 960;
    std::string screenshot;
    int frames = 0;
    // A script's tick: called before every frame, which then runs with a fixed 1/60 s; once it
    // returns true one more frame is drawn (the screenshot's, when one is asked for) and the
    // loop ends.
    std::function<bool()> until;
    // Called after every frame with the window's frame gate (what it drew and skipped so far).
    std::function<void(const engine::ChangedFrameBackend&)> afterFrame;
    // A changed frame is drawn only in the region that changed (off: always whole).
    bool regions = true;
  };

  // Takes --screenshot FILE, --frames N and --size WIDTHxHEIGHT (the window's size) out of `args`; anything else is
  // left in `rest` in order. False, with the reason in `error`, when one of them is malformed.
  static bool ParseOptions(const std::vector<std::string>& args, Options& options, std::vector<std::string>& rest,
                           std::string& error);
  static const char* OptionsUsage() { return "[--size WxH] [--screenshot FILE] [--frames N]"; }

  // Opens the window, builds the first scene and runs. Returns 0 at a normal end; when no window
  // can be opened, prints one line saying so and returns 1; returns 1 as well when the screenshot
  // could not be written.
  static int Run(const Options& options, const std::function<void()>& buildScene);
};
