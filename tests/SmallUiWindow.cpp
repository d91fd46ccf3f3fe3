// The settings widgets in a real window: the digit display, the music volume slider and the toast
// of tests/fixtures/small_ui, on a canvas in an SDL window. For a fixed number of frames a
// finger is played through injected touches: it drags the slider from its stored 30 % to 80 %,
// the digits follow the volume, and the release shows a toast. Then the program checks what it
// drew (the last frame, written as a PNG) and what it stored, and ends with 1 and one line per
// fault when something is wrong.
//   small_ui_window --screenshot FILE [--frames N]    (N at least 40; 60 by default)
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/Bootstrap.h"
#include "app/common/WindowLoop.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/ui/ShowNumbers.h"
#include "kit/ui/Toast.h"

using namespace engine;

namespace {

constexpr float kFrom = 0.3f, kTo = 0.8f;
constexpr int kPressFrame = 5, kDragFrames = 10;
const char* const kToastText = "Music volume 80%";

// What the last frame showed, in screen pixels, for the checks after the run.
struct Seen {
  Rect slider, toastText;
  std::vector<Rect> digitViews;
  std::vector<std::string> digitSprites;
  float musicPlayerVolume = -1;
  float sliderValue = -1;
  bool toastShown = false;
};
Seen seen;

int Percent(float v) { return int(std::nearbyint(v * 100)); }

// Plays the finger and wires the widgets as the settings popup does: the slider sets the music
// volume, the digits show it, and letting go of the slider shows a toast.
class Script : public Component {
 public:
  Slider* slider = nullptr;
  ShowNumbers* numbers = nullptr;
  Toast* toast = nullptr;

  void Start() override {
    slider->onValueChanged.AddListener([](float v) {
      if (auto* audio = AudioAssistant::main()) audio->ChangeMusicVolume(v);
    });
    slider->onValueChanged.AddListener([this](float v) { ShowPercent(v); });
    ShowPercent(slider->value());
  }

  void Update() override {
    ++frame_;
    // A touch given now is read at the start of the next frame.
    if (frame_ == kPressFrame) Input::InjectTouch(TouchPhase::Began, Along(kFrom));
    if (frame_ > kPressFrame && frame_ < kPressFrame + kDragFrames)
      Input::InjectTouch(TouchPhase::Moved, Along(kFrom + (kTo - kFrom) * float(frame_ - kPressFrame) / kDragFrames));
    if (frame_ == kPressFrame + kDragFrames) Input::InjectTouch(TouchPhase::Ended, Along(kTo));

    if (wasDragging_ && !slider->isDragging()) {
      toast->OnShowToast(kToastText, {0, -300, 0});
      seen.toastShown = true;
    }
    wasDragging_ = slider->isDragging();
  }

  void LateUpdate() override {
    seen.slider = slider->GetComponent<UIRect>()->GetScreenRect();
    seen.toastText = toast->tfToast->GetScreenRect();
    seen.digitViews.clear();
    for (auto& view : numbers->ListImage)
      if (view) seen.digitViews.push_back(view->rectTransform()->GetScreenRect());
    seen.digitSprites = numbers->listSprite;
    seen.sliderValue = slider->value();
    if (auto* audio = AudioAssistant::main(); audio && audio->music) seen.musicPlayerVolume = audio->music->volume();
  }

 private:
  Vector2 Along(float n) const {
    Rect r = slider->GetComponent<UIRect>()->GetScreenRect();
    return {r.x + r.width * n, r.y + r.height / 2};
  }
  // The digit views side by side, centred, as the popup's row layout places them.
  void ShowPercent(float v) {
    numbers->OnShowNumber(Percent(v));
    const int n = int(numbers->ListImage.size());
    for (int k = 0; k < n; ++k) {
      UIRect* r = numbers->ListImage[size_t(k)]->rectTransform();
      r->anchoredPosition = {(float(k) - float(n - 1) / 2) * (r->sizeDelta.x + 20), 0};
    }
  }

  int frame_ = 0;
  bool wasDragging_ = false;
};

// The segments of the digit sprites (tests/fixtures/small_ui/Sprites/digit_*.svg): the centre of
// each in the 60 x 100 picture, top down, and the digits that light it.
struct Segment {
  float x, y;
  const char* digits;
};
constexpr Segment kSegments[] = {
    {30, 9, "02356789"}, {51, 29, "01234789"}, {51, 71, "013456789"}, {30, 91, "0235689"},
    {9, 71, "0268"},     {9, 29, "045689"},    {30, 50, "2345689"},
};

class Picture {
 public:
  explicit Picture(const std::string& file) {
    if (SDL_Surface* raw = IMG_Load(file.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~Picture() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool loaded() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  // The colour at a screen point (origin bottom left), each channel 0..255.
  SDL_Color At(float x, float y) const {
    int px = std::clamp(int(x), 0, surface_->w - 1), py = std::clamp(surface_->h - 1 - int(y), 0, surface_->h - 1);
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + py * surface_->pitch + px * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

bool Near(SDL_Color c, int r, int g, int b, int tolerance = 24) {
  return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

std::string Text(SDL_Color c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// Every fault found in the screenshot and the store, one line each.
std::vector<std::string> Check(const std::string& shot) {
  std::vector<std::string> faults;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok) faults.push_back(what);
  };

  const float stored = PlayerPrefs::GetFloat(AudioAssistant::kMusicVolumeKey, -1);
  expect(std::fabs(stored - kTo) < 1e-4f, "stored music volume is " + std::to_string(stored));
  expect(std::fabs(seen.musicPlayerVolume - kTo) < 1e-4f,
         "music player volume is " + std::to_string(seen.musicPlayerVolume));
  expect(std::fabs(seen.sliderValue - kTo) < 1e-4f, "slider value is " + std::to_string(seen.sliderValue));
  expect(seen.toastShown, "the toast was not shown");
  expect(seen.digitSprites == std::vector<std::string>{"digit_8", "digit_0"}, "the digits do not show 80");

  Picture pic(shot);
  if (!pic.loaded()) {
    faults.push_back("the screenshot cannot be read: " + std::string(IMG_GetError()));
    return faults;
  }
  expect(pic.width() == Screen::width && pic.height() == Screen::height, "the screenshot is not the window's size");

  // The slider: filled up to 80 %, the bare track after it, the white handle standing out at 80 %.
  const Rect s = seen.slider;
  const float mid = s.y + s.height / 2;
  for (float n : {0.05f, 0.4f, 0.75f})
    expect(Near(pic.At(s.x + s.width * n, mid), 0x4c, 0xd9, 0x64),
           "no fill at " + std::to_string(n) + ": " + Text(pic.At(s.x + s.width * n, mid)));
  for (float n : {0.86f, 0.97f})
    expect(Near(pic.At(s.x + s.width * n, mid), 0x3a, 0x3f, 0x66),
           "no bare track at " + std::to_string(n) + ": " + Text(pic.At(s.x + s.width * n, mid)));
  expect(Near(pic.At(s.x + s.width * kTo, s.y + s.height + 6), 255, 255, 255), "no handle above the track at 80 %");
  expect(Near(pic.At(s.x + s.width * 0.5f, s.y + s.height + 6), 0x1b, 0x1e, 0x3b),
         "something other than the background above the track");

  // The digits: each view lights exactly the segments of its digit.
  if (seen.digitViews.size() == 2) {
    for (size_t k = 0; k < 2; ++k) {
      const Rect v = seen.digitViews[k];
      const char digit = seen.digitSprites[k].back();
      for (const Segment& seg : kSegments) {
        const SDL_Color c = pic.At(v.x + seg.x * v.width / 60, v.y + v.height - seg.y * v.height / 100);
        const bool lit = std::string(seg.digits).find(digit) != std::string::npos;
        const bool yellow = Near(c, 0xff, 0xd2, 0x4a, 40);
        expect(lit == yellow, std::string("digit ") + digit + ": segment at (" + std::to_string(int(seg.x)) + ", " +
                                  std::to_string(int(seg.y)) + ") is " + Text(c));
      }
    }
  } else {
    faults.push_back("there are " + std::to_string(seen.digitViews.size()) + " digit views, not 2");
  }

  // The toast: white letters in its label's rectangle on the dark background.
  int letters = 0;
  const Rect t = seen.toastText;
  for (float y = t.y; y < t.y + t.height; y += 1)
    for (float x = t.x; x < t.x + t.width; x += 1)
      if (Near(pic.At(x, y), 255, 255, 255, 60)) ++letters;
  expect(letters > 300, "the toast shows " + std::to_string(letters) + " bright pixels, not its text");
  return faults;
}

}  // namespace

int main(int argc, char** argv) {
  WindowLoop::Options options;
  options.program = "small_ui_window";
  options.title = "Morvi settings widgets";
  options.frames = 60;
  std::vector<std::string> rest, args(argv + 1, argv + argc);
  std::string error;
  if (!WindowLoop::ParseOptions(args, options, rest, error) || !rest.empty() || options.screenshot.empty() ||
      options.frames < kPressFrame + kDragFrames + 25) {
    if (error.empty()) error = "needs --screenshot FILE and at least 40 frames";
    std::fprintf(stderr, "small_ui_window: %s\nusage: small_ui_window %s\n", error.c_str(), WindowLoop::OptionsUsage());
    return 2;
  }
  RegisterAllTypes();
  Resources::SetRoot(std::string(MORVI_FIXTURES) + "/small_ui");
  // The digit sprites of the fixture, as the game manager would name them.
  struct Digits : NumberSprites {
    std::vector<std::string> GetNumber(int n) const override {
      std::vector<std::string> out;
      for (char c : std::to_string(n)) out.push_back(std::string("digit_") + c);
      return out;
    }
  };
  static const Digits digits{};
  ShowNumbers::sprites = &digits;
  // A store of its own beside the screenshot, fresh each run, with the volume a player left at 30 %.
  const auto shot = std::filesystem::absolute(options.screenshot);
  PlayerPrefs::SetPath((shot.parent_path() / (shot.stem().string() + "_prefs.db")).string());
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetFloat(AudioAssistant::kMusicVolumeKey, kFrom);

  bool built = false;
  const int code = WindowLoop::Run(options, [&] {
    GameObject* screen = TemplateLibrary::Instantiate(TemplateLibrary::Load("Templates/SmallUi"));
    if (!screen) {
      World::Get().RequestQuit();
      return;
    }
    auto* script = GameObject::Create("Script")->AddComponent<Script>();
    script->slider = screen->transform()->Find("Volume")->gameObject()->GetComponent<Slider>();
    script->numbers = screen->transform()->Find("Score")->gameObject()->GetComponent<ShowNumbers>();
    script->toast = screen->transform()->Find("Toast")->gameObject()->GetComponent<Toast>();
    built = script->slider && script->numbers && script->toast;
    if (!built) World::Get().RequestQuit();
  });
  if (code != 0) return code;
  if (!built) {
    std::fprintf(stderr, "small_ui_window: the scene Templates/SmallUi cannot be built\n");
    return 1;
  }
  PlayerPrefs::Save();
  PlayerPrefs::ForgetUnsaved();  // read back what reached the file
  const auto faults = Check(options.screenshot);
  for (const auto& f : faults) std::fprintf(stderr, "small_ui_window: %s\n", f.c_str());
  std::printf("small_ui_window: %s, %d x %d: %s\n", options.screenshot.c_str(), Screen::width, Screen::height,
              faults.empty() ? "slider, digits and toast as expected" : "FAULTS FOUND");
  return faults.empty() ? 0 : 1;
}
