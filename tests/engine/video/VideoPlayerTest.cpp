// The video player on the game clock with the intro clip the game ships, and with clips that
// cannot be played: every clip ends one way or the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/render/LiveTexture.h"
#include "engine/video/VideoPlayer.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60;

class VideoPlayerTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    silent = &Audio::UseSilentBackend();
  }
  void TearDown() override {
    LiveTextures::Remove("test:video");
    WorldTest::TearDown();
  }
  VideoPlayer* Make(const std::string& clip) {
    auto* p = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    p->clip = clip;
    p->targetTexture = "test:video";
    p->loopPointReached = [this] { ++ended; };
    p->errorReceived = [this](const std::string& why) { errors.push_back(why); };
    return p;
  }
  // Steps frames until the clip has ended or failed; the frames it took.
  int RunToEnd(int limit = 60 * 10) {
    int frames = 0;
    while (ended == 0 && errors.empty() && frames < limit) {
      World::Get().Step(kFrame);
      ++frames;
    }
    return frames;
  }
  SilentAudioBackend* silent = nullptr;
  int ended = 0;
  std::vector<std::string> errors;
};

// A sum of the shown picture's bytes, enough to tell two pictures apart.
uint64_t Checksum() {
  const LiveTexture* t = LiveTextures::Find("test:video");
  uint64_t sum = 0;
  if (t)
    for (size_t i = 0; i < t->rgba.size(); ++i) sum = sum * 31 + t->rgba[i];
  return sum;
}

TEST_F(VideoPlayerTest, TheIntroPlaysItsPicturesAndSoundOnTheGameClockAndEndsOnce) {
  VideoPlayer* p = Make("Videos/intro.webm");
  p->Play();
  ASSERT_TRUE(p->isPlaying()) << (errors.empty() ? "" : errors[0]);
  const LiveTexture* t = LiveTextures::Find("test:video");
  ASSERT_NE(t, nullptr) << "the first picture shows at once";
  EXPECT_EQ(t->width, 360);
  EXPECT_EQ(t->height, 640);
  // Its sound started with it, as long as the clip.
  ASSERT_EQ(silent->played().size(), 1u);
  EXPECT_EQ(silent->played()[0].clip, "video:Videos/intro.webm");
  EXPECT_TRUE(silent->IsPlaying(p->voice()));

  // Half-way the picture is a later one, and the frames shown follow the clock (24 a second).
  for (int i = 0; i < 120; ++i) World::Get().Step(kFrame);
  EXPECT_NEAR(p->time(), 2.0, 1e-3);
  EXPECT_EQ(p->frame(), 49);  // pictures at 0, 1/24 ... 48/24 = 2 s
  const uint64_t middle = Checksum();

  const int frames = RunToEnd();
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(p->frame(), 96);
  // 96 pictures of 1/24 s: the clip ends at 4 s of game time, not before.
  EXPECT_NEAR(120 + frames, 240, 1);
  EXPECT_FALSE(p->isPlaying());
  for (int i = 0; i < 30; ++i) World::Get().Step(kFrame);
  EXPECT_EQ(ended, 1) << "the end is told once";

  // A second play shows the very same picture at the same time.
  p->Play();
  for (int i = 0; i < 120; ++i) World::Get().Step(kFrame);
  EXPECT_EQ(Checksum(), middle);
}

// A render target made beforehand keeps its size: the same picture comes scaled into it.
TEST_F(VideoPlayerTest, ARenderTargetGetsThePictureScaledToItsSize) {
  VideoPlayer* p = Make("Videos/intro.webm");
  p->Play();
  for (int i = 0; i < 90; ++i) World::Get().Step(kFrame);
  const LiveTexture native = *LiveTextures::Find("test:video");
  ASSERT_EQ(native.width, 360);
  p->Stop();
  LiveTextures::Create("test:video", 720, 1280);
  p->Play();
  for (int i = 0; i < 90; ++i) World::Get().Step(kFrame);
  const LiveTexture* big = LiveTextures::Find("test:video");
  ASSERT_EQ(big->width, 720);
  ASSERT_EQ(big->height, 1280);
  ASSERT_EQ(big->rgba.size(), size_t(720 * 1280 * 4));
  // Pixel (x, y) of the clip is pixel (2x, 2y) of the target, give or take the filter, over
  // the whole picture (a wrong row stride would shear it, a wrong size would shift it).
  int far = 0, samples = 0;
  for (int y = 4; y < 640; y += 37)
    for (int x = 4; x < 360; x += 29) {
      for (int c = 0; c < 3; ++c) {
        const int a = native.rgba[(size_t(y) * 360 + size_t(x)) * 4 + size_t(c)];
        const int b = big->rgba[(size_t(2 * y) * 720 + size_t(2 * x)) * 4 + size_t(c)];
        if (std::abs(a - b) > 40) ++far;
      }
      ++samples;
    }
  EXPECT_LE(far, samples / 20) << far << " of " << samples * 3 << " channels differ";
}

TEST_F(VideoPlayerTest, AStoppedClipStopsItsSoundAndTellsNothing) {
  VideoPlayer* p = Make("Videos/intro.webm");
  p->Play();
  const int voice = p->voice();
  for (int i = 0; i < 30; ++i) World::Get().Step(kFrame);
  p->Stop();
  EXPECT_FALSE(silent->IsPlaying(voice));
  for (int i = 0; i < 300; ++i) World::Get().Step(kFrame);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(errors.empty());
}

struct BadClip {
  const char* name;
  // What the file holds, made from the good clip's bytes; none: there is no file.
  std::function<std::optional<std::string>(const std::string& good)> make;
  bool mayEndNormally;  // what is left still holds some pictures
};

class BadClipTest : public VideoPlayerTest, public testing::WithParamInterface<BadClip> {
 protected:
  void SetUp() override {
    VideoPlayerTest::SetUp();
    savedRoot = Resources::Root();
    root = morvi_test::TempDir("video-clips");
    auto good = ReadFile(*Resources::Resolve("Videos/intro.webm"));
    ASSERT_TRUE(good);
    goodBytes = *good;
    std::filesystem::create_directories(root + "/Videos");
    Resources::SetRoot(root);
  }
  void TearDown() override {
    Resources::SetRoot(savedRoot);
    Log::SetSink({});
    VideoPlayerTest::TearDown();
  }
  std::string savedRoot, root, goodBytes;
};

TEST_P(BadClipTest, EndsWithinTheClipsLengthAndAnErrorIsLogged) {
  if (auto bytes = GetParam().make(goodBytes)) std::ofstream(root + "/Videos/bad.webm", std::ios::binary) << *bytes;
  std::vector<std::string> logged;
  Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) logged.push_back(line);
  });
  VideoPlayer* p = Make("Videos/bad.webm");
  p->Play();
  const int frames = RunToEnd();
  EXPECT_LT(frames, 60 * 10) << "it ends, one way or the other";
  EXPECT_FALSE(p->isPlaying());
  if (GetParam().mayEndNormally && ended == 1) return;
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(ended, 0);
  ASSERT_FALSE(logged.empty());
  EXPECT_NE(logged[0].find("bad.webm"), std::string::npos) << logged[0];
}

INSTANTIATE_TEST_SUITE_P(
    Clips, BadClipTest,
    testing::Values(
        BadClip{"Missing", [](const std::string&) { return std::optional<std::string>(); }, false},
        BadClip{"Empty", [](const std::string&) { return std::optional<std::string>(""); }, false},
        BadClip{"NotAVideo", [](const std::string&) { return std::optional<std::string>(std::string(5000, 'x')); },
                false},
        BadClip{"HeaderOnly", [](const std::string& g) { return std::optional<std::string>(g.substr(0, 200)); }, false},
        BadClip{"CutShort", [](const std::string& g) { return std::optional<std::string>(g.substr(0, g.size() / 3)); },
                true},
        BadClip{"Scrambled",
                [](const std::string& g) {
                  std::string s = g;
                  for (size_t i = 400; i < s.size(); i += 7) s[i] = char(s[i] ^ 0x5a);
                  return std::optional<std::string>(s);
                },
                true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
