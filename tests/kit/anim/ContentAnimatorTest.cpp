/*
 * Follows named clips from ContentAnimator down to the Animation that plays them: what comes after
 * a clip, how long a wait on it lasts, how a loop is brought to an end, what a pause does and
 * where clip events arrive. SetUp writes small clip files into a temporary resource folder, and
 * Make builds a chip whose components refer to them. Tests then run frames of 0.02 s, so frame
 * counts turn directly into clip times, such as 25 frames for 0.5 s.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Animation.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "kit/anim/AnimatorController.h"
#include "kit/anim/ChipAnimationEvent.h"
#include "kit/anim/ContentAnimator.h"
#include "kit/audio/AudioAssistant.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Clip resources in a private resource folder.
class ContentAnimatorTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The resource root is shared by the whole process, so it is remembered here and put back in
    // TearDown.
    oldRoot = Resources::Root();
    const std::string dir = morvi_test::TempDir("clips");
    std::filesystem::create_directories(dir + "/Animations/Chip");
    auto write = [&](const std::string& name, const std::string& text) {
      std::ofstream(dir + "/Animations/" + name + ".json") << text;
    };
    // Scale falls evenly from 1 to 0 over 0.5 s, which lets tests read the clip's progress from
    // the object's size.
    write("Chip/Destroying", R"({"name": "ChipDestroying", "length": 0.5,
        "tracks": [{"property": "scale", "keys": [[0, [1, 1]], [0.5, [0, 0]]]}]})");
    write("Chip/Idle", R"({"name": "ChipIdle", "length": 1, "loop": true,
        "tracks": [{"property": "rotation", "keys": [[0, 0], [1, 360]]}]})");
    write("Chip/Flash", R"({"name": "ChipFlash", "length": 0.5, "loop": true,
        "tracks": [{"property": "position", "keys": [[0, [0, 0]], [0.5, [5, 0]]]}]})");
    // Three events at different times, each meant for another receiver; the destroying one is last
    // so that the others are heard first.
    write("Chip/Pop", R"({"name": "ChipPop", "length": 0.3,
        "events": [{"time": 0.1, "function": "SoundShot", "parameter": "UIButton"},
                   {"time": 0.2, "function": "OnEvent", "parameter": "hit"},
                   {"time": 0.3, "function": "DestroyIt"}]})");
    Resources::SetRoot(dir);
    // Clips are cached, so the cache is emptied whenever the root changes; otherwise a clip loaded
    // under another root could be served for the same name.
    AnimationClip::ClearCache();
  }
  void TearDown() override {
    Resources::SetRoot(oldRoot);
    AnimationClip::ClearCache();
    WorldTest::TearDown();
  }
  ContentAnimator* Make(bool withIdle) {
    std::string clips = R"([{"name": "Destroying", "clip": "Chip/Destroying"}, {"name": "Flash", "clip": "Chip/Flash"},
                            {"name": "Pop", "clip": "Chip/Pop"})";
    // The list is still open at this point, so the optional entry brings its own leading comma and
    // the bracket is closed afterwards.
    if (withIdle) clips += R"(, {"name": "Idle", "clip": "Chip/Idle"})";
    clips += "]";
    auto* t =
        TemplateLibrary::LoadText(R"({"name": "Chip", "components": [{"type": "Animation"},
        {"type": "ContentAnimator", "clips": )" +
                                      clips + R"(}, {"type": "ChipAnimationEvent"}, {"type": "AnimatorController"}]})",
                                  withIdle ? "ChipIdle.json" : "Chip.json");
    return TemplateLibrary::Instantiate(t)->GetComponent<ContentAnimator>();
  }
  std::string oldRoot;
};

}  // namespace

TEST_F(ContentAnimatorTest, AClipIsFollowedByIdleWhenTheObjectHasOne) {
  auto* withIdle = Make(true);
  auto* without = Make(false);
  withIdle->Play("Destroying");
  without->Play("Destroying");
  EXPECT_EQ(withIdle->current_clip, "Destroying");
  EXPECT_TRUE(withIdle->IsPlaying("Destroying"));
  World::Get().Run(25, 0.02f);  // 0.5 s: Destroying ends
  EXPECT_FALSE(without->IsPlaying());
  // The scale track has two components, so z keeps its 1.
  EXPECT_EQ(without->transform()->localScale, Vector3(0, 0, 1));
  // The follow-up clip is not demanded in the very frame the first one ends; two more frames are
  // allowed for the change to Idle.
  World::Get().Run(2, 0.02f);
  EXPECT_TRUE(withIdle->IsPlaying("Idle"));
  EXPECT_FALSE(withIdle->IsPlaying("Destroying"));
  EXPECT_FALSE(without->IsPlaying());
  World::Get().Run(10, 0.02f);
  // Idle turns a full circle per second, so a rotation above 0 shows that it is really running and
  // not merely marked as playing.
  EXPECT_GT(withIdle->transform()->localRotation, 0.f);
  // Unknown names change nothing.
  withIdle->Play("Nope");
  // The name still reads "Destroying" although Idle is playing: the automatic follow-up does not
  // replace it, and neither does a failed Play.
  EXPECT_EQ(withIdle->current_clip, "Destroying");
  EXPECT_FALSE(withIdle->IsPlaying("Nope"));
}

TEST_F(ContentAnimatorTest, PlayAndWaitLastsWhileTheClipPlays) {
  auto* chip = Make(false);
  long endedAt = -1, unknownAt = -1;
  // The coroutine reaches its captures through the lambda object, so the lambda is kept in a local
  // that outlives the run; a temporary would leave them dangling.
  auto waiter = [&]() -> Routine {
    co_await chip->PlayAndWait("Destroying");
    endedAt = Time::frameCount;
    co_await chip->PlayAndWait("Nope");
    unknownAt = Time::frameCount;
  };
  chip->StartCoroutine(waiter());
  World::Get().Run(30, 0.02f);
  EXPECT_EQ(endedAt, 25);  // the clip ends in frame 25's updates; the wait is checked after them
  // Waiting on an unknown clip ends at once, in the same frame, instead of blocking the routine.
  EXPECT_EQ(unknownAt, endedAt);
}

TEST_F(ContentAnimatorTest, CompleteLetsALoopFinishItsCycleAndStopsAtTimeZero) {
  auto* chip = Make(false);
  chip->Play("Flash");
  World::Get().Run(15, 0.02f);  // 0.3 s into a 0.5 s cycle
  // Complete does not cut the loop off: 0.2 s of the cycle remain and are still played.
  chip->Complete("Flash");
  double timeWhenStopped = -1;
  long stoppedAt = -1;
  // Stops at the first frame in which the clip is no longer playing, so the recorded time is the
  // last one seen while it was; 40 frames bound the loop should it never stop.
  for (int i = 0; i < 40 && stoppedAt < 0; ++i) {
    World::Get().Step(0.02f);
    if (!chip->IsPlaying("Flash")) stoppedAt = Time::frameCount;
    else timeWhenStopped = chip->anim->GetState("ChipFlash")->time;
  }
  // The cycle ends at 0.5 s (frame 25); within 0.1 s of it the clip is put to 0 and stops a frame later.
  EXPECT_GE(stoppedAt, 26);
  EXPECT_LE(stoppedAt, 27);
  // A time near 0, not near 0.5, shows that the clip was rewound before it stopped, so the chip is
  // left in its starting pose.
  EXPECT_LT(timeWhenStopped, 0.1);
  // The state is looked up by the clip's own name, ChipFlash, while the animator's calls use the
  // entry name, Flash.
  EXPECT_EQ(chip->anim->GetState("ChipFlash")->time, 0.0);
  // Unlike a clip that simply runs out, a completed one clears the current name.
  EXPECT_TRUE(chip->current_clip.empty());
}

TEST_F(ContentAnimatorTest, IgnoringTheTimeScaleKeepsTheClipMovingDuringAPause) {
  auto* paused = Make(false);
  auto* moving = Make(false);
  moving->ignoreTimeScale = true;
  paused->Play("Destroying");
  moving->Play("Destroying");
  // Both clips are already playing when time is halted, so just the flag makes them differ.
  Time::timeScale = 0;
  World::Get().Run(10, 0.02f);
  EXPECT_EQ(paused->transform()->localScale, Vector3(1, 1, 1));
  // 0.2 s of the 0.5 s clip have passed in real time: 1 - 0.2 / 0.5 = 0.6.
  EXPECT_NEAR(moving->transform()->localScale.x, 0.6f, 1e-4f);
  World::Get().Run(20, 0.02f);
  EXPECT_FALSE(moving->IsPlaying());
  EXPECT_TRUE(paused->IsPlaying());
}

TEST_F(ContentAnimatorTest, ClipEventsPlaySoundsReachTheControllerAndDestroyTheObject) {
  auto& silent = Audio::UseSilentBackend();
  // The mix buffer is static and holds back names played recently, so a leftover from an earlier
  // test could swallow the one sound expected here.
  AudioAssistant::mixBuffer.clear();
  auto* audioObject = GameObject::Create("Audio");
  audioObject->AddComponent<AudioSource>();
  audioObject->AddComponent<AudioSource>();
  auto* audio = audioObject->AddComponent<AudioAssistant>();
  audio->sounds = {{"UIButton", "", "UIButton", {"UIButton"}, 0}};

  auto* chip = Make(false);
  std::vector<std::string> heard;
  chip->GetComponent<AnimatorController>()->onEvent = [&](const std::string& n) { heard.push_back(n); };
  chip->Play("Pop");
  // 0.4 s, which is past the last event at 0.3 s.
  World::Get().Run(20, 0.02f);
  EXPECT_EQ(silent.Count("UIButton"), 1);
  EXPECT_EQ(heard, std::vector<std::string>{"hit"});
  // The chip is looked up by name because its pointer is no longer valid after DestroyIt.
  EXPECT_EQ(GameObject::Find("Chip"), nullptr);
}
