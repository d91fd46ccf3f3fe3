/*
 * Captures the screen to a PNG file, waits until that file exists on disk and then opens the share
 * sheet with it. The two share calls only choose a path and the texts; the capture, the wait and
 * the hand-over run in one coroutine that spans several frames. The accessor, Awake and OnDestroy
 * share one reference to the live component, so the first one registered stays. The cleanup
 * recognises files by name alone, so it depends on the name format the share calls use.
 */
#include "online/services/share/Share.h"

#include <fmt/format.h>

#include <filesystem>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/Screen.h"
#include "engine/services/share/ScreenCapture.h"
#include "engine/services/share/ShareSheet.h"
#include "kit/time/DateTime.h"

namespace fs = std::filesystem;
using engine::Log;

namespace {
engine::Ref<Share>& Live() {
  static engine::Ref<Share> live;
  return live;
}

// The names the share writes: "screenshot.png" and "<stamp>_screenshot.png".
bool WrittenByShare(const std::string& name) {
  const std::string tail = std::string("_") + Share::ScreenshotName;
  if (name == Share::ScreenshotName) return true;
  // For "1-2_screenshot.png" (18 characters, tail 15) the first character outside digits, '-' and
  // '_' is the 's' at index 4 = 18 - 15 + 1, so it matches. "holiday_screenshot.png" already fails
  // at index 0 and is kept.
  return name.size() > tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0 &&
         name.find_first_not_of("0123456789-_") == name.size() - tail.size() + 1;
}
}  // namespace

Share* Share::instance() {
  if (Share* live = Live().get(); live && !live->IsDestroyed()) return live;
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  engine::GameObject::DontDestroyOnLoad(go);
  auto* made = go->AddComponent<Share>();
  // Registered here as well as in Awake, so the next call finds this component even if Awake has
  // not run yet.
  Live() = made;
  return made;
}

void Share::Awake() {
  if (Share* live = Live().get(); live && live != this && !live->IsDestroyed()) {
    // A second component takes its whole game object with it and leaves the reference to the first
    // one untouched.
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Live() = this;
  width = float(engine::Screen::width);
  height = float(engine::Screen::height);
}

void Share::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the component that stays.
  if (Live().get() == this) Live().reset();
}

std::string Share::Folder() {
  const fs::path dir = fs::path(engine::Device::DataFolder()) / kFolder;
  std::error_code ec;
  fs::create_directories(dir, ec);
  return dir.string();
}

std::string Share::StampedName(int day, int month, int year, int hour, int minute, int second) {
  // Numbers are padded, so day 7 becomes "07". WrittenByShare accepts only digits, '-' and '_'
  // before the tail; a change of format here has to be matched there, or the cleanup skips the new
  // files.
  return fmt::format("{:02}-{:02}-{:04}_{:02}-{:02}-{:02}_{}", day, month, year, hour, minute, second, ScreenshotName);
}

void Share::Screenshot() {
  const DateTime now = DateTime::Now();
  const std::string path =
      (fs::path(Folder()) / StampedName(now.Day(), now.Month(), now.Year(), now.Hour(), now.Minute(), now.Second()))
          .string();
  StartCoroutine(CaptureAndShare(path, "Test text", "Test subject.", "Select sharing app"), "Screenshot");
}

void Share::ShareScreenshotWithText(const std::string& text) {
  const std::string path = (fs::path(Folder()) / ScreenshotName).string();
  std::error_code ec;
  // The coroutine takes the file's existence as the sign of a finished capture, so a leftover
  // under this fixed name would end the wait at once and share the old picture.
  fs::remove(path, ec);
  StartCoroutine(CaptureAndShare(path, text, "", ""), "ShareScreenshot");
}

engine::Routine Share::CaptureAndShare(std::string file, std::string text, std::string subjectText,
                                       std::string titleText) {
  // The arguments are kept in locals for the whole routine.
  const std::string path = file, message = text, subject = subjectText, title = titleText;
  // The frame is drawn first.
  co_await engine::EndOfFrame();
  if (!engine::services::ScreenCapture::Request(path)) {
    Log::Warn("the screen could not be captured (nothing draws); nothing was shared");
    co_return;
  }
  const double until = engine::Time::unscaledTime + kCaptureLimit;
  std::error_code ec;
  while (!fs::exists(path, ec)) {
    const auto written = engine::services::ScreenCapture::Result();
    // An empty result means no outcome is known yet; only a reported failure or the time limit
    // ends the wait. With 0.05 seconds between checks, the 2 second limit allows about 40 of them.
    if ((written && !*written) || engine::Time::unscaledTime >= until) {
      Log::Warn("the screen capture {} was not written; nothing was shared", path);
      co_return;
    }
    co_await engine::SecondsRealtime(0.05);
  }
  engine::services::ShareSheet::Get().Open({message, path, "", subject, "image/png", true, title});
}

void Share::Clear_SavedScreenShots() {
  std::error_code ec;
  // With the error code given, a folder that cannot be opened yields an end iterator and the loop
  // does not run.
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) {
    if (!entry.is_regular_file(ec) || entry.path().extension() != ".png") continue;
    if (!WrittenByShare(entry.path().filename().string())) continue;
    fs::remove(entry.path(), ec);
  }
}
