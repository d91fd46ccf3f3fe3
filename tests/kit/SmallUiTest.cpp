/*
 * Drives three small UI pieces, the toast, the row of digit images and the intro video, through a
 * world that moves only when a test steps it. Objects are built from JSON text by Load, then
 * called directly, and the results are read from labels, sprites, transforms and the animator. The
 * digit lookup and the scene loader are replaceable static functions, so tests put their own in
 * place and the fixture restores the saved ones afterwards, together with the 540 by 960 screen.
 */
#include <gtest/gtest.h>

#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "kit/CustomPremadeModifier.h"
#include "kit/CustomVideoSize.h"
#include "kit/ShowNumbers.h"
#include "kit/Toast.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
class SmallUiTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Both hooks are static and would carry a test's lambda into the next test, so they are saved
    // before the test body can replace them.
    savedNumber = ShowNumbers::getNumber;
    savedLoad = CustomVideoSize::loadScene;
  }
  void TearDown() override {
    ShowNumbers::getNumber = savedNumber;
    CustomVideoSize::loadScene = savedLoad;
    Screen::width = 540;
    Screen::height = 960;
    WorldTest::TearDown();
  }
  GameObject* Load(const std::string& json) { return TemplateLibrary::Instantiate(TemplateLibrary::LoadText(json, "Ui.json")); }
  std::function<std::vector<std::string>(int)> savedNumber;
  std::function<void(const std::string&)> savedLoad;
};
}  // namespace

TEST_F(SmallUiTest, AToastShownTwiceRestartsItsAnimationWithTheSecondText) {
  auto* go = Load(R"({"name": "Toast", "components": [{"type": "Toast", "tfToast": "Text", "txtToast": "Text"}],
      "children": [{"name": "Text", "components": [{"type": "UIRect", "anchoredPosition": [30, 40]}, {"type": "Label", "text": "old"}]}]})");
  // The animator has to be handed to the toast before the first step, because that step is where
  // the toast starts and switches it off.
  auto* animator = go->AddComponent<Animator>();
  animator->defaultState = "Show";
  // The clip's event at its end, 1 s, calls OnComplete, which is what puts the toast away again.
  animator->AddState("Show", AnimationClip::Parse(
      R"({"length": 1, "events": [{"time": 1, "function": "OnComplete"}]})", "ToastShow.json"));
  auto* toast = go->GetComponent<Toast>();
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
  World::Get().Run(6, 0.1f);
  EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-4f);
  // Shown again at 0.6 s, the toast must rewind to 0; if the first run simply went on, the new
  // text would vanish after 0.4 s.
  toast->OnShowToast("Locked until level 12", {0, -50, 0});
  EXPECT_EQ(animator->normalizedTime(), 0.f);
  EXPECT_EQ(label->text, "Locked until level 12");
  // 0.9 s into the second run is 1.5 s after the first call, so the text is still there only
  // because the animation restarted.
  World::Get().Run(9, 0.1f);
  EXPECT_EQ(label->text, "Locked until level 12");
  World::Get().Run(2, 0.1f);  // the show animation's end puts it away
  EXPECT_EQ(label->text, "");
  EXPECT_EQ(rect->anchoredPosition, Vector2(0, 0));
  EXPECT_FALSE(animator->enabled());
}

TEST_F(SmallUiTest, DigitsGetOneViewEach) {
  // Stands in for the real lookup with one sprite name per decimal digit, so 305 gives num_3,
  // num_0, num_5.
  ShowNumbers::getNumber = [](int n) {
    std::vector<std::string> out;
    for (char c : std::to_string(n)) out.push_back(std::string("num_") + c);
    return out;
  };
  auto* go = Load(R"({"name": "Score", "components": [{"type": "ShowNumbers", "img": "Digit"}],
      "children": [{"name": "Digit", "components": [{"type": "UIRect"}, {"type": "Image"}]}]})");
  auto* numbers = go->GetComponent<ShowNumbers>();
  numbers->OnShowNumber(305);
  ASSERT_EQ(numbers->ListImage.size(), 3u);
  EXPECT_EQ(numbers->ListImage[0]->sprite, "num_3");
  EXPECT_EQ(numbers->ListImage[1]->sprite, "num_0");
  EXPECT_EQ(numbers->ListImage[2]->sprite, "num_5");
  // Each view must hang directly under the object that shows the number, including those added
  // beyond the single Digit in the JSON.
  for (auto& view : numbers->ListImage) EXPECT_EQ(view->transform()->parent(), go->transform());
  numbers->OnShowNumber(7);
  EXPECT_EQ(numbers->ListImage.size(), 3u);  // no new views
  EXPECT_EQ(numbers->ListImage[0]->sprite, "num_7");
  // The views are kept for reuse, but the sprite list describes just the latest number, so it
  // shrinks from three entries to one.
  EXPECT_EQ(numbers->listSprite, std::vector<std::string>{"num_7"});
  ShowNumbers::getNumber = [](int) { return std::vector<std::string>{}; };
  numbers->OnShowNumber(42);  // no digit sprites: nothing changes
  EXPECT_EQ(numbers->ListImage[0]->sprite, "num_7");
}

TEST_F(SmallUiTest, TheIntroVideoCoversTheScreenAndItsEndLoadsTheGame) {
  Screen::width = 720;
  Screen::height = 1280;
  // Camera and screen size come before Load, since the scale is read straight after it with no
  // step between. Half height 8 gives a view 16 high, and 16 * 720 / 1280 = 9 wide.
  GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 8;
  std::string loaded;
  // The lambda writes to a local string by reference, so it must not be called once the test is
  // over; TearDown replaces it.
  CustomVideoSize::loadScene = [&](const std::string& scene) { loaded = scene; };
  auto* go = Load(R"({"name": "Video", "components": [{"type": "CustomVideoSize", "objSkip": "Skip"}], "children": [{"name": "Skip"}]})");
  EXPECT_NEAR(go->transform()->localScale.x, 9.f, 1e-5f);
  EXPECT_EQ(go->transform()->localScale.y, 16.f);
  go->GetComponent<CustomVideoSize>()->EndVideo();
  EXPECT_FALSE(go->transform()->Find("Skip")->gameObject()->activeSelf());
  EXPECT_EQ(loaded, "Game");
  EXPECT_EQ(CustomPremadeModifier().CalculateRadius({0, 0, 300, 20}), (std::array<float, 4>{1, 1, 1, 0}));
}
