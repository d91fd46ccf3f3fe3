/*
 * Runs the game in an SDL window, from the command-line options to shutdown. ParseOptions takes
 * the options it knows and hands the others back. Run opens the window, builds the scene and then,
 * each frame, feeds events to the input, asks the until callback whether to end, and steps the
 * world. With a callback, a frame count or a screenshot the time step is fixed and the loop does
 * not sleep; otherwise real time drives it. The order of the cleanup matters, because the world is
 * given pointers to objects on Run's stack.
 */
#include "app/common/WindowLoop.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "engine/AppFocus.h"
#include "engine/Input.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/render/ChangedFrameBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlBackend.h"
#include "engine/services/share/ScreenCapture.h"

using namespace engine;

namespace {
// Both the fixed time step and the frame length that the real-time loop aims for.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesPerRefresh = 60;

void SyncScreen(const SdlBackend& backend) {
  int w, h;
  backend.OutputSize(w, h);
  // An empty output size is ignored, so the screen keeps its last usable size.
  if (w > 0 && h > 0) {
    Screen::width = w;
    Screen::height = h;
  }
}

// Window coordinates (origin top left) to screen pixels (origin bottom left).
Vector2 ToScreen(const SdlBackend& backend, int x, int y) {
  // Window units and pixels differ on high-density displays. With a 640x360 window and 1280x720
  // pixels both factors are 2, so the point (100, 90) becomes (200, 540).
  int ww, wh;
  SDL_GetWindowSize(backend.window(), &ww, &wh);
  float kx = ww > 0 ? float(Screen::width) / float(ww) : 1.f, ky = wh > 0 ? float(Screen::height) / float(wh) : 1.f;
  return {float(x) * kx, float(Screen::height) - float(y) * ky};
}

// Keys without a case still arrive as Other, so a press of them is not lost. SDLK_AC_BACK is the
// Android back button, treated as Escape.
Key KeyOf(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    default:
      return Key::Other;
  }
}

// Hands the window's events of this frame to the input. Mouse motion is only a touch while the
// button is held, and only its last position in a frame counts.
bool PumpEvents(const SdlBackend& backend, bool& held) {
  bool quit = false;
  std::optional<Vector2> move;
  // Called before a press or release is injected and once after the queue is drained, which keeps
  // moves in order with the touches around them.
  auto flushMove = [&] {
    if (move && held) Input::InjectTouch(TouchPhase::Moved, *move);
    move.reset();
  };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_KEYDOWN:
        // A held backspace goes on deleting.
        if (!e.key.repeat || e.key.keysym.sym == SDLK_BACKSPACE) Input::InjectKey(KeyOf(e.key.keysym.sym));
        break;
      case SDL_TEXTINPUT:
        Input::InjectText(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && !held) {
          flushMove();
          held = true;
          Input::InjectTouch(TouchPhase::Began, ToScreen(backend, e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && held) {
          // Must come before held is cleared, or the last drag position before the release would
          // be dropped.
          flushMove();
          held = false;
          Input::InjectTouch(TouchPhase::Ended, ToScreen(backend, e.button.x, e.button.y));
        }
        break;
      case SDL_MOUSEMOTION:
        if (held) move = ToScreen(backend, e.motion.x, e.motion.y);
        break;
      case SDL_WINDOWEVENT:
        // Applied at once, so mouse events later in the same queue are scaled with the new size.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SyncScreen(backend);
        else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) World::Get().Pause(true);
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED) World::Get().Pause(false);
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine::AppFocus::Gained();
        break;
      default:
        break;
    }
  }
  flushMove();
  return quit;
}

// Accepts a whole number from 1 to 1000000 with nothing after it: "60" passes, while "60x", "0"
// and "1000001" do not. A number too large for long is clamped by strtol and fails the upper
// bound. On failure out is left alone.
bool ParseCount(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < 1 || v > 1000000) return false;
  out = int(v);
  return true;
}
}  // namespace

bool WindowLoop::ParseOptions(const std::vector<std::string>& args, Options& o, std::vector<std::string>& rest,
                              std::string& error) {
  // Words not known here go to rest in their order. On an error the options before it have already
  // been stored, so the caller should not use o or rest then.
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--size") {
      // WIDTHxHEIGHT in pixels, each from 100 to 8000.
      const std::string v = i + 1 < args.size() ? args[++i] : std::string();
      // "1280x720" splits at index 4 into 1280 and 720. The npos test has to come first in the
      // condition, since the substr calls rely on a found x. A missing value leaves v empty and
      // ends in the same error.
      const size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseCount(v.substr(0, x), w) || !ParseCount(v.substr(x + 1), h) || w < 100 ||
          h < 100 || w > 8000 || h > 8000) {
        error = "--size needs WIDTHxHEIGHT in pixels (100 to 8000 each), such as 1280x720, not '" + v + "'";
        return false;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--screenshot" || a == "--frames") {
      // An empty path is refused because Run takes an empty screenshot path to mean that none was
      // asked for.
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        error = a + " needs a value";
        return false;
      }
      const std::string& v = args[++i];
      if (a == "--screenshot") {
        o.screenshot = v;
      } else if (!ParseCount(v, o.frames)) {
        error = "--frames needs a whole number of at least 1, not '" + v + "'";
        return false;
      }
    } else {
      rest.push_back(a);
    }
  }
  return true;
}

int WindowLoop::Run(const Options& o, const std::function<void()>& buildScene) {
  std::string error;
  auto backend = SdlBackend::Open(o.title, o.width, o.height, error);
  if (!backend) {
    std::fprintf(stderr, "%s: cannot open a window: %s\n", o.program.c_str(), error.c_str());
    return 1;
  }
  SyncScreen(*backend);
  // The window draws a frame only when it differs from the one it shows (an idle level costs
  // next to nothing), and at least once a second in case the window was uncovered.
  ChangedFrameBackend gate(*backend);
  gate.SetRegions(o.regions);
  RenderSystem renderSystem(gate);
  World& world = World::Get();
  world.SetDrawer(&renderSystem);
  engine::services::ScreenCapture::SetRenderer(&renderSystem);
  // Declared after renderSystem and so destroyed before it: on each way out of Run, the capture
  // service lets go of the renderer while it still exists.
  struct RendererGone {
    ~RendererGone() { engine::services::ScreenCapture::SetRenderer(nullptr); }
  } rendererGone;
  // Sound through the device; without one the game stays silent (one log line says why).
  engine::Audio::UseSdlBackend();
  // Runs after the drawer, the capture renderer and the sound are set, so scene code can rely on
  // them from the start.
  buildScene();

  const bool scripted = bool(o.until);
  const bool fixed = scripted || o.frames > 0 || !o.screenshot.empty();
  // The largest int stands for a script that has not ended yet. Otherwise the frame count applies,
  // and a screenshot alone runs a single frame.
  int lastFrame = scripted ? std::numeric_limits<int>::max() : o.frames > 0 ? o.frames : 1;
  bool held = false;
  Uint64 last = SDL_GetPerformanceCounter();
  const double tick = double(SDL_GetPerformanceFrequency());
  for (int frame = 1;; ++frame) {
    Uint64 start = SDL_GetPerformanceCounter();
    if (PumpEvents(*backend, held)) break;
    // Measured from one frame's start to the next, so the sleep at the end of a frame is included.
    double dt = fixed ? kFrameSeconds : double(start - last) / tick;
    last = start;
    // Once until returns true it is not called again. If that happens in frame 200, frame 200 is
    // still stepped and becomes the last one.
    if (scripted && lastFrame == std::numeric_limits<int>::max() && o.until()) lastFrame = frame;
    // Requested before Step, so that the last frame is the one captured.
    if (fixed && frame == lastFrame && !o.screenshot.empty()) renderSystem.RequestScreenshot(o.screenshot);
    if (frame % kFramesPerRefresh == 0) gate.Invalidate();
    world.Step(float(dt));
    if (o.afterFrame) o.afterFrame(gate);
    if (world.quitRequested() || (fixed && frame >= lastFrame)) break;
    if (!fixed) {
      // A frame that took 10 ms leaves about 6.67 ms, and the cast makes that a delay of 6. The
      // lost fraction does no harm, since the next dt is measured.
      double spent = double(SDL_GetPerformanceCounter() - start) / tick;
      if (spent < kFrameSeconds) SDL_Delay(Uint32((kFrameSeconds - spent) * 1000));
    }
  }

  world.Quit();
  // The world outlives this function, so it must not keep a pointer to the local renderSystem.
  world.SetDrawer(nullptr);
  TemplateLibrary::Clear();
  world.Clear();
  engine::Audio::UseSilentBackend();  // closes the sound device
  if (!o.screenshot.empty()) {
    // A window closed before the last frame leaves no result, which counts as a failure just like
    // a failed write.
    auto written = renderSystem.screenshotResult();
    if (!written || !*written) {
      std::fprintf(stderr, "%s: the screenshot could not be written to %s\n", o.program.c_str(), o.screenshot.c_str());
      return 1;
    }
  }
  return 0;
}
