/*
 * Drives small UI components through whole frames: a toast, a digit display, the intro video and
 * volume sliders. Most tests build their objects from JSON templates, step the world and read the
 * result from the components, or from a headless renderer and a silent audio backend. Components
 * find shared state through statics such as the digit sprites, the stored preferences and the
 * screen size, so the fixtures set these before loading and put several of them back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/LiveTexture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRect.h"
#include "engine/video/VideoPlayer.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/ui/CustomPremadeModifier.h"
#include "kit/ui/CustomVideoSize.h"
#include "kit/ui/ShowNumbers.h"
#include "kit/ui/SliderValueFromMemory.h"
#include "kit/ui/Toast.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// The intro's screen with the scenes it loads written down instead of loaded.
class RecordingVideoSize : public CustomVideoSize {
 public:
  // Static, because the template loader creates the component by its type name and may run it
  // before a test holds a pointer to it.
  static inline std::vector<std::string> loaded;

 protected:
  // Replaces the real scene change, so a test can count the loads and the world under test stays
  // in place.
  void LoadNextScene(const std::string& name) override { loaded.push_back(name); }
};

class SmallUiTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Templates name this type as a string, so it must be registered before the first Load.
    ComponentRegistry::Register<RecordingVideoSize>("RecordingVideoSize");
  }
  void TearDown() override {
    // Tests point this at a local or a fixture member that is about to go away; left set, it would
    // dangle into the next test.
    ShowNumbers::sprites = nullptr;
    RecordingVideoSize::loaded.clear();
    Screen::width = 540;
    Screen::height = 960;
    WorldTest::TearDown();
  }
  GameObject* Load(const std::string& json) {
    return TemplateLibrary::Instantiate(TemplateLibrary::LoadText(json, "Ui.json"));
  }
};
}  // namespace

TEST_F(SmallUiTest, AToastShownTwiceRestartsItsAnimationWithTheSecondText) {
  auto* go = Load(R"({"name": "Toast", "components": [{"type": "Toast", "tfToast": "Text", "txtToast": "Text"}],
      "children": [{"name": "Text", "components": [{"type": "UIRect", "anchoredPosition": [30, 40]}, {"type": "Label", "text": "old"}]}]})");
  auto* animator = go->AddComponent<Animator>();
  animator->defaultState = "Show";
  // The clip lasts 1 s and fires OnComplete at its end, which is what makes the toast put itself
  // away.
  animator->AddState("Show", AnimationClip::Parse(R"({"length": 1, "events": [{"time": 1, "function": "OnComplete"}]})",
                                                  "ToastShow.json"));
  auto* toast = go->GetComponent<Toast>();
  // Set before the first frame, since the toast's start already switches the animator off.
  toast->animToast = animator;
  auto* rect = go->transform()->Find("Text")->gameObject()->GetComponent<UIRect>();
  auto* label = rect->GetComponent<Label>();
  World::Get().Step(0.1f);  // start: put away
  EXPECT_EQ(rect->anchoredPosition, Vector2(0, 0));
  EXPECT_EQ(label->text, "");
  EXPECT_FALSE(animator->enabled());

  toast->OnShowToast("Your lives are full", {300, 120, 0});
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(rect->anchoredPosition, Vector2(0, 120));  // centred across, at the given height
  // Six frames of 0.1 s in a 1 s clip bring it to 0.6, so the second toast arrives while the first
  // is still showing.
  World::Get().Run(6, 0.1f);
  EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-4f);
  toast->OnShowToast("Locked until level 12", {0, -50, 0});
  EXPECT_EQ(animator->normalizedTime(), 0.f);
  EXPECT_EQ(label->text, "Locked until level 12");
  // Nine frames take the restarted clip to 0.9. Had it carried on from 0.6, it would have ended
  // after four and cleared the text.
  World::Get().Run(9, 0.1f);
  EXPECT_EQ(label->text, "Locked until level 12");
  // Two frames, to 1.1 s, so that rounding in the summed frame times cannot leave the clip just
  // short of its end.
  World::Get().Run(2, 0.1f);  // the show animation's end puts it away
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(rect->anchoredPosition, Vector2(0, 0));
  EXPECT_FALSE(animator->enabled());
}

TEST_F(SmallUiTest, DigitsGetOneViewEach) {
  // Digit sprites named "num_" and the digit; none while `none` is set.
  struct Digits : NumberSprites {
    bool none = false;
    std::vector<std::string> GetNumber(int n) const override {
      std::vector<std::string> out;
      if (!none)
        for (char c : std::to_string(n)) out.push_back(std::string("num_") + c);
      return out;
    }
  } digits;
  ShowNumbers::sprites = &digits;
  auto* go = Load(R"({"name": "Score", "components": [{"type": "ShowNumbers", "img": "Digit"}],
      "children": [{"name": "Digit", "components": [{"type": "UIRect"}, {"type": "Image"}]}]})");
  auto* numbers = go->GetComponent<ShowNumbers>();
  numbers->OnShowNumber(305);
  ASSERT_EQ(numbers->ListImage.size(), 3u);
  EXPECT_EQ(numbers->ListImage[0]->sprite, "num_3");
  EXPECT_EQ(numbers->ListImage[1]->sprite, "num_0");
  EXPECT_EQ(numbers->ListImage[2]->sprite, "num_5");
  for (auto& view : numbers->ListImage) EXPECT_EQ(view->transform()->parent(), go->transform());
  numbers->OnShowNumber(7);
  // Views are reused and never dropped here: after 305 there are three, and 7 uses the first,
  // while listSprite shrinks to the one digit in use.
  EXPECT_EQ(numbers->ListImage.size(), 3u);  // no new views
  EXPECT_EQ(numbers->ListImage[0]->sprite, "num_7");
  EXPECT_EQ(numbers->listSprite, std::vector<std::string>{"num_7"});
  // An empty sprite list makes OnShowNumber leave the views alone, so the 7 stays up instead of
  // going blank.
  digits.none = true;
  numbers->OnShowNumber(42);  // no digit sprites: nothing changes
  EXPECT_EQ(numbers->ListImage[0]->sprite, "num_7");
}

TEST_F(SmallUiTest, TheIntroVideoCoversTheScreenAndItsEndOrTheSkipButtonLoadsTheGameOnce) {
  Screen::width = 720;
  Screen::height = 1280;
  // The camera must exist before Load, because the video is sized from it while the template is
  // instantiated; the scale is checked before any frame. An orthographic size of 8 is half the
  // height, so the height is 16 and the width 16 * 720 / 1280 = 9.
  GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 8;
  const auto& loaded = RecordingVideoSize::loaded;
  auto* go = Load(R"({"name": "Video", "components": [{"type": "RecordingVideoSize", "objSkip": "Skip"}],
      "children": [{"name": "Skip", "components": [{"type": "Button"}]}]})");
  EXPECT_NEAR(go->transform()->localScale.x, 9.f, 1e-5f);
  EXPECT_EQ(go->transform()->localScale.y, 16.f);
  World::Get().Step(1.f / 60);
  auto* skip = go->transform()->Find("Skip")->gameObject();
  skip->GetComponent<Button>()->onClick.Invoke();
  EXPECT_FALSE(skip->activeSelf());
  // The template gives no scene, so the component's default, "Game", is loaded.
  EXPECT_EQ(loaded, std::vector<std::string>{"Game"});
  // Skipping and reaching the end lead to the same load, so the second of them must do nothing.
  go->GetComponent<RecordingVideoSize>()->EndVideo();  // the clip's end after a skip
  EXPECT_EQ(loaded.size(), 1u) << "the next scene loads once";
  EXPECT_EQ(CustomPremadeModifier().CalculateRadius({0, 0, 300, 20}), (std::array<float, 4>{1, 1, 1, 0}));
}

TEST_F(SmallUiTest, TheIntroVideoShowsOnItsOwnSpriteAndAClipThatCannotPlayGoesOnAtOnce) {
  const auto& loaded = RecordingVideoSize::loaded;
  // The path "." refers to the object that holds the component, so the video player is found
  // beside it. The sprite name is "video:" followed by the object's name.
  auto* go = Load(R"({"name": "Video", "components": [{"type": "SpriteRenderer"},
      {"type": "VideoPlayer", "clip": "Videos/no-such-clip.webm"},
      {"type": "RecordingVideoSize", "videoPlayer": ".", "objSkip": "Skip", "scene": "MenuScene"}],
      "children": [{"name": "Skip"}]})");
  World::Get().Step(1.f / 60);
  EXPECT_EQ(go->GetComponent<SpriteRenderer>()->sprite, "video:Video");
  // One frame is enough: a clip that cannot be opened counts as ended, so the player is not left
  // on a blank intro. The scene comes from the template here.
  EXPECT_EQ(loaded, std::vector<std::string>{"MenuScene"});
  EXPECT_FALSE(go->transform()->Find("Skip")->gameObject()->activeSelf());
}

// One combination of stored music settings and the volume the clip's voice should then have; name
// becomes the test's suffix.
struct IntroSoundCase {
  const char* name;
  float musicVolume;
  bool muted;
  float expected;
};

class IntroSoundTest : public SmallUiTest, public testing::WithParamInterface<IntroSoundCase> {};

// The clip plays into a 720 x 1280 render target, whatever its own size, with its sound at the
// music volume; the target goes with the screen.
TEST_P(IntroSoundTest, TheIntroDrawsIntoItsRenderTargetWithItsSoundAtTheMusicVolume) {
  // The store is moved to a temporary folder before anything is written, and the settings are
  // written before Load so the intro can pick them up when it starts.
  PlayerPrefs::SetPath(morvi_test::TempDir("intro-sound") + "/prefs.db");
  PlayerPrefs::SetFloat(AudioAssistant::kMusicVolumeKey, GetParam().musicVolume);
  PlayerPrefs::SetInt(AudioAssistant::kMuteKey, GetParam().muted ? 1 : 0);
  // This backend makes no sound but keeps each voice's volume and playing state, which the checks
  // below read by voice number.
  SilentAudioBackend& silent = Audio::UseSilentBackend();
  auto* go = Load(R"({"name": "Intro", "components": [{"type": "SpriteRenderer"},
      {"type": "VideoPlayer", "clip": "Videos/intro.webm"}, {"type": "RecordingVideoSize", "videoPlayer": "."}]})");
  World::Get().Step(1.f / 60);
  auto* player = go->GetComponent<VideoPlayer>();
  ASSERT_TRUE(player->isPlaying());
  EXPECT_FLOAT_EQ(silent.Volume(player->voice()), GetParam().expected);
  const LiveTexture* target = LiveTextures::Find("video:Intro");
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->width, CustomVideoSize::kTargetWidth);
  EXPECT_EQ(target->height, CustomVideoSize::kTargetHeight);
  // Four bytes a pixel: 720 * 1280 * 4 = 3686400.
  ASSERT_EQ(target->rgba.size(), size_t(720 * 1280 * 4));
  // The first picture is in it, not the black it was made with.
  EXPECT_TRUE(std::any_of(target->rgba.begin(), target->rgba.end(), [](uint8_t b) { return b > 40 && b < 255; }));
  // Kept in a local because the player is destroyed with its object, and the voice still has to be
  // looked up afterwards.
  const int voice = player->voice();
  GameObject::Destroy(go);
  World::Get().Step(1.f / 60);
  EXPECT_EQ(LiveTextures::Find("video:Intro"), nullptr);
  EXPECT_FALSE(silent.IsPlaying(voice));
}

// Muting wins over the stored volume: the last case stores 1 and still expects 0.
INSTANTIATE_TEST_SUITE_P(Music, IntroSoundTest,
                         testing::Values(IntroSoundCase{"Stored", 0.4f, false, 0.4f},
                                         IntroSoundCase{"Silent", 0.f, false, 0.f},
                                         IntroSoundCase{"Muted", 1.f, true, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {
// The settings screen of tests/fixtures/small_ui on a 540 x 960 screen: a digit display, a music
// volume slider (on screen from x 70 to 470 at y 520) and a toast, drawn by the headless backend.
class SettingsScreenTest : public SmallUiTest {
 protected:
  // The resource root and the preference path are set before a test calls Open, as the template
  // and the slider's first value come from them.
  void SetUp() override {
    SmallUiTest::SetUp();
    savedRoot = Resources::Root();
    Resources::SetRoot(std::string(MORVI_FIXTURES) + "/small_ui");
    PlayerPrefs::SetPath(morvi_test::TempDir("small_ui") + "/prefs.db");
    AudioAssistant::mixBuffer.clear();
    ShowNumbers::sprites = &digits;
    World::Get().SetDrawer(&system);
  }
  // The drawer is detached first, since it belongs to this fixture and the world must not keep a
  // pointer to it. The clip cache is emptied so that clips read from the fixture folder are not
  // served to later tests.
  void TearDown() override {
    World::Get().SetDrawer(nullptr);
    Resources::SetRoot(savedRoot);
    AnimationClip::ClearCache();
    SmallUiTest::TearDown();
  }
  // The fixture's digit sprites, as the game manager names them.
  struct Digits : NumberSprites {
    std::vector<std::string> GetNumber(int n) const override {
      std::vector<std::string> out;
      for (char c : std::to_string(n)) out.push_back(std::string("digit_") + c);
      return out;
    }
  } digits;
  // Loads the screen and keeps its slider for the tests. Preferences that should show on opening
  // must be stored before this call.
  GameObject* Open() {
    screen = TemplateLibrary::Instantiate(TemplateLibrary::Load("Templates/SmallUi"));
    slider = screen->transform()->Find("Volume")->gameObject()->GetComponent<Slider>();
    return screen;
  }
  // Finds a component by its object's path under the screen. The path must exist, as the result of
  // Find is used unchecked; call Open first.
  template <class T>
  T* Part(const std::string& path) const {
    return screen->transform()->Find(path)->gameObject()->GetComponent<T>();
  }
  // Turns a slider value from 0 to 1 into a screen point on its track: 0.55 gives x = 70 + 220 =
  // 290.
  static Vector2 Along(float n) { return {70 + 400 * n, 520}; }
  // An injected touch takes effect when a frame is stepped, so each touch gets a frame of its own.
  void Touch(TouchPhase phase, Vector2 at) {
    Input::InjectTouch(phase, at);
    World::Get().Step(1 / 60.f);
  }
  // Keeps the order in which the digits were drawn and leaves out other sprites such as the
  // slider's. The backend holds the latest frame, so earlier numbers do not show up.
  std::vector<std::string> DigitsDrawn() const {
    std::vector<std::string> out;
    for (const DrawCall* d : backend.Find(DrawKind::Sprite))
      if (d->sprite.starts_with("digit_")) out.push_back(d->sprite);
    return out;
  }

  std::string savedRoot;
  // Declared before the render system, which holds a reference to it: members are built in this
  // order and destroyed in reverse.
  HeadlessBackend backend;
  RenderSystem system{backend};
  GameObject* screen = nullptr;
  Slider* slider = nullptr;
};
}  // namespace

TEST_F(SettingsScreenTest, DraggingTheVolumeSliderSetsAndStoresTheMusicVolume) {
  PlayerPrefs::SetFloat(AudioAssistant::kMusicVolumeKey, 0.3f);
  Open();
  auto* audio = AudioAssistant::main();
  ASSERT_NE(audio, nullptr);
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->value(), 0.3f);  // the stored volume, shown when the screen opens
  // Wired as the settings popup wires its music slider.
  slider->onValueChanged.AddListener([](float v) { AudioAssistant::main()->ChangeMusicVolume(v); });
  auto* numbers = Part<ShowNumbers>("Score");
  // Rounded before the cast, which would otherwise cut a product such as 79.999 down to 79.
  slider->onValueChanged.AddListener([numbers](float v) { numbers->OnShowNumber(int(std::nearbyint(v * 100))); });

  // The drag starts where the stored 0.3 puts the handle, x = 190, and ends at x = 390 for 0.8.
  Touch(TouchPhase::Began, Along(0.3f));
  Touch(TouchPhase::Moved, Along(0.55f));
  EXPECT_FLOAT_EQ(audio->music->volume(), 0.55f);
  Touch(TouchPhase::Moved, Along(0.8f));
  Touch(TouchPhase::Ended, Along(0.8f));
  EXPECT_FLOAT_EQ(slider->value(), 0.8f);
  EXPECT_FLOAT_EQ(audio->music->volume(), 0.8f);
  EXPECT_FLOAT_EQ(AudioAssistant::musicVolume(), 0.8f);
  EXPECT_FLOAT_EQ(audio->sfx->volume(), 1.f);  // the effects keep theirs
  EXPECT_EQ(DigitsDrawn(), (std::vector<std::string>{"digit_8", "digit_0"}));
  PlayerPrefs::Save();
  // Dropping the unsaved values proves that 0.8 really reached the store; the fallback of -1 would
  // give away a missing key.
  PlayerPrefs::ForgetUnsaved();
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(AudioAssistant::kMusicVolumeKey, -1), 0.8f);

  // Closed and opened again, the slider shows what is stored by then.
  screen->SetActive(false);
  // The slider is inactive during this change, so 0.45 can only reach it through the store when
  // the screen is enabled again.
  audio->ChangeMusicVolume(0.45f);
  screen->SetActive(true);
  EXPECT_FLOAT_EQ(slider->value(), 0.45f);
}

TEST_F(SettingsScreenTest, TheToastShowsItsTextAndPutsItAwayWhenItsAnimationEnds) {
  Open();
  auto* toast = Part<Toast>("Toast");
  ASSERT_NE(toast, nullptr);
  Part<ShowNumbers>("Score")->OnShowNumber(2048);
  World::Get().Step(1 / 60.f);
  EXPECT_EQ(DigitsDrawn(), (std::vector<std::string>{"digit_2", "digit_0", "digit_4", "digit_8"}));
  EXPECT_EQ(backend.FindText("Music volume"), nullptr);

  toast->OnShowToast("Music volume 80%", {0, -300, 0});
  World::Get().Run(30, 1 / 60.f);
  const DrawCall* shown = backend.FindText("Music volume 80%");
  ASSERT_NE(shown, nullptr);
  // The 960-pixel screen shows 300 reference units as 150 pixels, and y grows upwards, so the
  // middle of the text belongs at 480 - 150 = 330.
  EXPECT_NEAR(shown->screen.y + shown->screen.height / 2, 480 - 150, 1);  // 300 reference units below the centre
  EXPECT_GT(shown->color.a, 0.99f);
  // With the 30 frames before, this makes 190 frames or about 3.17 s, just past the end of the
  // clip.
  World::Get().Run(160, 1 / 60.f);  // 3 s of animation in all
  EXPECT_EQ(backend.FindText("Music volume"), nullptr);
  EXPECT_EQ(Part<UIRect>("Toast/Text")->anchoredPosition, Vector2(0, 0));
}

TEST_F(SmallUiTest, ASliderShowsTheStoredFloatOfItsKeyEachTimeItIsEnabled) {
  PlayerPrefs::SetPath(morvi_test::TempDir("slider_memory") + "/prefs.db");
  PlayerPrefs::SetFloat("SFX Volume", 0.25f);
  auto* go = Load(R"({"name": "Sliders", "children": [
      {"name": "Sfx", "components": [{"type": "UIRect"}, {"type": "Slider", "value": 0.5}, {"type": "SliderValueFromMemory", "key": "SFX Volume"}]},
      {"name": "Never", "components": [{"type": "UIRect"}, {"type": "Slider", "value": 0.5}, {"type": "SliderValueFromMemory", "key": "Never Stored"}]},
      {"name": "Bare", "components": [{"type": "SliderValueFromMemory", "key": "SFX Volume"}]}]})");
  // Gives null for "Bare", which has no Slider, so it is used on the other two.
  auto slider = [&](const char* name) { return go->transform()->Find(name)->gameObject()->GetComponent<Slider>(); };
  EXPECT_FLOAT_EQ(slider("Sfx")->value(), 0.25f);
  EXPECT_FLOAT_EQ(slider("Never")->value(), 0.f);  // a key never stored shows 0
  // Without a Slider beside it, the component keeps a null slider and enabling it does no harm.
  EXPECT_FALSE(go->transform()->Find("Bare")->gameObject()->GetComponent<SliderValueFromMemory>()->slider);

  PlayerPrefs::SetFloat("SFX Volume", 0.9f);
  // Setting the slider does not write to the store, so enabling it again brings back 0.9, not 0.1.
  slider("Sfx")->SetValue(0.1f);
  World::Get().Step(0.1f);
  EXPECT_FLOAT_EQ(slider("Sfx")->value(), 0.1f);  // only enabling reads the store
  // Switching the parent off and on is enough, as the children are disabled and enabled along with
  // it.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_FLOAT_EQ(slider("Sfx")->value(), 0.9f);
}
