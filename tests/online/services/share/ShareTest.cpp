// The screenshot share: the file names it writes, the share sheet it hands them to, what its
// clearing deletes, and a capture that never comes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/World.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/share/ScreenCapture.h"
#include "engine/services/share/ShareSheet.h"
#include "online/services/ServicesFixture.h"
#include "online/services/share/Share.h"

namespace fs = std::filesystem;
using namespace engine::services;

namespace {

// A window whose screenshots are written (a few bytes stand for the picture).
class ShotBackend : public engine::HeadlessBackend {
 public:
  bool SaveScreenshot(const std::string& path) override {
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // call returns. With writes false no file appears and false is returned, but the shot is still
    // counted.
    if (writes) std::ofstream(path) << "png";
    ++shots;
    return writes;
  }
  bool writes = true;
  int shots = 0;
};

class ShareTest : public online_test::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    ::setenv("MORVI_DATA_DIR", dir.c_str(), 1);
    sheet = UseLocal<ShareSheet, LocalShareSheet>();
    CaptureLog();
  }
  void TearDown() override {
    // Window() hands a raw pointer to renderer to both of these, and renderer itself lives until
    // the fixture is destroyed, after TearDown. Clearing them here keeps the next test from
    // drawing through a dead object.
    ScreenCapture::SetRenderer(nullptr);
    engine::World::Get().SetDrawer(nullptr);
    ::unsetenv("MORVI_DATA_DIR");
    ServicesFixture::TearDown();
  }
  // Optional per test: without this call no renderer is set, and a share has to cope with a
  // capture that cannot happen.
  void Window() {
    renderer = std::make_unique<engine::RenderSystem>(backend);
    engine::World::Get().SetDrawer(renderer.get());
    ScreenCapture::SetRenderer(renderer.get());
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  LocalShareSheet* sheet = nullptr;
  // Declared before renderer so that it is destroyed after it. The renderer draws through this
  // object and not a copy, which is why the tests can read shots from it later.
  ShotBackend backend;
  std::unique_ptr<engine::RenderSystem> renderer;
};

TEST_F(ShareTest, FilesAreNamedWithoutColonsAndHandedToTheSheet) {
  EXPECT_EQ(Share::StampedName(1, 2, 2026, 3, 4, 5), "01-02-2026_03-04-05_screenshot.png");
  Window();
  Share::instance()->Screenshot();
  Step(10);
  ASSERT_EQ(sheet->Handed().size(), 1u);
  const auto& first = sheet->Handed()[0];
  EXPECT_EQ(fs::path(first.file).parent_path(), fs::path(Share::Folder()));
  EXPECT_EQ(fs::path(first.file).filename().string().find(':'), std::string::npos);
  EXPECT_EQ(first.message, "Test text");
  EXPECT_EQ(first.subject, "Test subject.");
  EXPECT_EQ(first.mimeType, "image/png");
  EXPECT_EQ(first.chooserTitle, "Select sharing app");

  // The text share always takes a fresh capture: the older file of its name goes first.
  const std::string named = (fs::path(Share::Folder()) / Share::ScreenshotName).string();
  std::ofstream(named) << "old";
  Share::instance()->ShareScreenshotWithText("Look at my board");
  Step(10);
  ASSERT_EQ(sheet->Handed().size(), 2u);
  EXPECT_EQ(sheet->Handed()[1].file, named);
  EXPECT_EQ(sheet->Handed()[1].message, "Look at my board");
  // One shot per share: a second share that reused the older file would leave the count at 1, and
  // the body read below would be "old".
  EXPECT_EQ(backend.shots, 2);
  std::ifstream in(named);
  std::string body;
  in >> body;
  EXPECT_EQ(body, "png");
}

TEST_F(ShareTest, ClearingDeletesOnlyWhatTheShareWrote) {
  const fs::path folder = Share::Folder();
  // Only the first two names fit what the share writes, the plain name and the stamped one.
  // my_screenshot.png ends like a stamped name but has no stamp, so a match on the suffix alone
  // would fail here.
  for (const char* name :
       {"screenshot.png", "28-12-2026_10-00-00_screenshot.png", "holiday.png", "my_screenshot.png", "notes.txt"})
    std::ofstream(folder / name) << "x";
  std::ofstream(fs::path(dir) / "elsewhere.png") << "x";
  Share::instance()->Clear_SavedScreenShots();
  EXPECT_FALSE(fs::exists(folder / "screenshot.png"));
  EXPECT_FALSE(fs::exists(folder / "28-12-2026_10-00-00_screenshot.png"));
  for (const fs::path& kept :
       {folder / "holiday.png", folder / "my_screenshot.png", folder / "notes.txt", fs::path(dir) / "elsewhere.png"})
    EXPECT_TRUE(fs::exists(kept)) << kept;
}

TEST_F(ShareTest, ACaptureThatFailsEndsTheShareWithALogLine) {
  // Headless: nothing draws.
  Share::instance()->Screenshot();
  Step(10);
  EXPECT_TRUE(sheet->Handed().empty());
  EXPECT_TRUE(Logged("nothing was shared"));
  // A window whose capture is not written.
  logged.clear();
  // The log had to be emptied first, since Logged would otherwise find the line left by the
  // headless share above.
  backend.writes = false;
  Window();
  Share::instance()->ShareScreenshotWithText("x");
  Step(10);
  EXPECT_TRUE(sheet->Handed().empty());
  EXPECT_TRUE(Logged("nothing was shared"));
}

}  // namespace
