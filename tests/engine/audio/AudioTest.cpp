/*
 * Tests audio sources against a silent backend that records each sound started, then the SDL
 * backend on a dummy device. In the source tests, calls on an AudioSource reach the silent
 * backend, whose play records, voice volumes and playing count are then checked. Stepping the
 * world moves simulated time forward, which is how one-shots run out. The SDL test calls its
 * backend directly, without a world or source.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
class AudioTest : public morvi_test::WorldTest {
 protected:
  // The silent backend is installed before a test creates any source, and the pointer is kept to
  // inspect what was played.
  void SetUp() override {
    WorldTest::SetUp();
    silent = &Audio::UseSilentBackend();
  }
  AudioSource* MakeSource() { return GameObject::Create("speaker")->AddComponent<AudioSource>(); }
  SilentAudioBackend* silent = nullptr;
};
}  // namespace

TEST_F(AudioTest, LoopingClipPlaysUntilStoppedAndFollowsVolumeAndMute) {
  auto* s = MakeSource();
  s->clip = "Music/Menu";
  s->loop = true;
  s->SetVolume(0.5f);
  // Moves the clock off zero, so that the recorded start time of 0.1 shows it came from world
  // time.
  World::Get().Step(0.1f);
  s->Play();
  ASSERT_EQ(silent->played().size(), 1u);
  const auto& rec = silent->played().front();
  EXPECT_EQ(rec.clip, "Music/Menu");
  EXPECT_TRUE(rec.loop);
  EXPECT_FLOAT_EQ(rec.volume, 0.5f);
  EXPECT_NEAR(rec.time, 0.1, 1e-6);
  // Ten simulated seconds, during which the loop must not end by itself.
  World::Get().Run(100, 0.1f);
  EXPECT_TRUE(s->isPlaying());
  s->SetVolume(0.25f);
  EXPECT_FLOAT_EQ(silent->Volume(rec.voice), 0.25f);
  s->SetMute(true);
  EXPECT_FLOAT_EQ(silent->Volume(rec.voice), 0.f);
  // Unmuting brings back 0.25, so muting must silence the voice without overwriting the source's
  // volume.
  s->SetMute(false);
  EXPECT_FLOAT_EQ(silent->Volume(rec.voice), 0.25f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingTheSourceStopsItsSound) {
  auto* s = MakeSource();
  s->clip = "Music/Menu";
  s->loop = true;
  s->Play();
  s->gameObject()->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(silent->playingCount(), 0);
  s->Play();  // an inactive source plays nothing
  // The record keeps sounds that have stopped, so a count still at 1 means the second Play started
  // nothing.
  EXPECT_EQ(silent->played().size(), 1u);
  s->gameObject()->SetActive(true);
  // Starts a sound again, so that the destruction below has something to stop.
  s->Play();
  GameObject::Destroy(s->gameObject());
  World::Get().Step(0.1f);
  EXPECT_EQ(silent->playingCount(), 0);
}

TEST_F(AudioTest, OneShotPlaysForItsFileLengthAtTheScaledVolume) {
  auto* s = MakeSource();
  s->SetVolume(0.8f);
  // The length comes from the sound file itself, so replacing the file within the bounds below
  // needs no change here.
  const float length = SilentAudioBackend::WavLength("UIButton");
  ASSERT_GT(length, 0.02f) << "resources/Sounds/UIButton.wav is missing";
  ASSERT_LT(length, 1.f);
  s->PlayOneShot("UIButton", 0.5f);
  ASSERT_EQ(silent->played().size(), 1u);
  // Source volume times one-shot scale: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(silent->played()[0].volume, 0.4f);
  EXPECT_FALSE(silent->played()[0].loop);
  EXPECT_EQ(silent->playingCount(), 1);
  // The division truncates, so two steps are added to pass the end: a length of 0.255 s gives 25 +
  // 2 steps, or 0.27 s.
  World::Get().Run(int(length / 0.01f) + 2, 0.01f);
  EXPECT_EQ(silent->playingCount(), 0);
  EXPECT_TRUE(silent->Exists("UIButton"));
  EXPECT_FALSE(silent->Exists("NoSuchSound"));
}

TEST_F(AudioTest, SdlBackendPlaysThroughTheMixerOnADummyDevice) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  {
    // Built after the driver variable is set, and scoped so that it is destroyed before the
    // variable is unset.
    SdlAudioBackend sdl;
    if (!sdl.ready()) GTEST_SKIP() << "no SDL audio driver here";
    EXPECT_TRUE(sdl.Exists("UIButton"));
    const int shot = sdl.Play("UIButton", 0.5f, false);
    // Looped, so that it is still playing when checked, however long the clip is; only Stop ends
    // it.
    const int loop = sdl.Play("PopupCloseButton", 1.f, true);
    EXPECT_NE(shot, 0);
    EXPECT_NE(loop, shot);
    EXPECT_TRUE(sdl.IsPlaying(loop));
    sdl.SetVolume(loop, 0.2f);
    sdl.Stop(loop);
    EXPECT_FALSE(sdl.IsPlaying(loop));
    EXPECT_EQ(sdl.Play("NoSuchSound", 1.f, false), 0);  // logged, nothing plays
    // Many voices at once: the mixer grows its channels.
    int last = 0;
    // Looping keeps all 40 voices busy together, so none frees a channel for the last one.
    for (int i = 0; i < 40; ++i) last = sdl.Play("UIButton", 1.f, true);
    EXPECT_TRUE(sdl.IsPlaying(last));
  }
  ::unsetenv("SDL_AUDIODRIVER");
}
