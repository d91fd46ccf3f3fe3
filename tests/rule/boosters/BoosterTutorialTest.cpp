// The first-use pictures of the aimed boosters on the level screen, built without a window from the
// shipped templates: started from the bar, each booster's own picture is drawn while it aims, on
// its first five starts only; Cancel and Accept take it away, and it neither covers the
// accept/cancel buttons nor keeps a click from reaching the board.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/common/GameSceneBuilder.h"
#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/UIRect.h"
#include "kit/profile/CurrentUser.h"
#include "kit/ui/ItemCounter.h"
#include "kit/values/EnumText.h"
#include "rule/boosters/BoosterAssistant.h"
#include "rule/boosters/BoosterButton.h"
#include "rule/boosters/BoosterClicks.h"
#include "rule/boosters/BoosterPanel.h"
#include "rule/boosters/BoosterUI.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/ScreenFixture.h"
#include "support/TestWorld.h"

namespace {

class BoosterTutorialTest : public morvi_test::ScreenTest {
 protected:
  BoosterTutorialTest() : ScreenTest(77) {}
  void SetUp() override {
    ScreenTest::SetUp();
    // A player who has seen no picture yet: the counters live in the preferences.
    engine::PlayerPrefs::DeleteAll();
  }
  static bool Waiting() {
    auto s = SessionInfo::current;
    return s && s->isPlaying && s->rule && s->rule->GetMode() == PlayingMode::Wait;
  }
  static bool Aiming() {
    return ControlAssistant::HasMain() && ControlAssistant::main()->GetMode() == ControlMode::Click;
  }
  static bool Idle() { return !BoosterAssistant::main()->isRunning; }
  static void Open() {
    ASSERT_TRUE(GameSceneBuilder::Build({1, "Levels"}));
    ASSERT_TRUE(StepUntil([] {
      BoosterPanel* bar = BoosterPanel::main.get();
      return bar && !bar->buttons().empty() && Waiting();
    }));
  }
  static BoosterButton* ButtonFor(const std::string& templateName) {
    for (auto& ref : BoosterPanel::main.get()->buttons())
      if (BoosterButton* b = ref.get(); b && b->boosterTemplate.get()->gameObject()->name == templateName) return b;
    return nullptr;
  }
  static engine::Vector2 ScreenCentre(engine::GameObject* go) {
    return go->GetComponent<engine::UIRect>()->GetScreenRect().center();
  }
  // A tap on the booster's bar button, then the frames until the booster aims and one drawn frame.
  static void StartFromBar(BoosterButton* button) {
    engine::Input::InjectTap(ScreenCentre(button->gameObject()));
    ASSERT_TRUE(StepUntil(Aiming, 600));
    Step();
  }
  static void TapCancel() {
    engine::Input::InjectTap(ScreenCentre(BoosterUI::main.get()->cancel.get()->gameObject()));
    ASSERT_TRUE(StepUntil(Idle, 600));
    Step();
  }
};

class EachAimedBooster : public BoosterTutorialTest, public testing::WithParamInterface<ItemID> {};

// Six starts in a row, each cancelled from the accept/cancel bar: the booster's own picture is
// drawn on the first five while it aims and gone once Cancel is tapped; the sixth aims without it.
TEST_P(EachAimedBooster, ItsPictureShowsOnTheFirstFiveStartsFromTheBarAndCancelHidesIt) {
  const ItemID item = GetParam();
  const std::string name = ToString(item);
  Open();
  if (HasFatalFailure()) return;
  CurrentUser::main()->SetItem(item, 3);
  ItemCounter::RefreshAll();
  BoosterButton* button = ButtonFor(name);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(backend.FindSprite(name), nullptr);

  for (int start = 1; start <= 6; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    StartFromBar(button);
    if (HasFatalFailure()) return;
    if (start <= 5) {
      const engine::DrawCall* picture = backend.FindSprite(name);
      ASSERT_NE(picture, nullptr);
      EXPECT_GT(picture->screen.width, 0);
      EXPECT_GT(picture->screen.height, 0);
    } else {
      EXPECT_EQ(backend.FindSprite(name), nullptr);
    }
    TapCancel();
    if (HasFatalFailure()) return;
    EXPECT_EQ(backend.FindSprite(name), nullptr);
    ASSERT_TRUE(StepUntil(Waiting));
  }
  EXPECT_EQ(engine::PlayerPrefs::GetInt(BoosterAssistant::TutorialKey(item), 0), 6);
  // Cancelled boosters spend nothing.
  EXPECT_EQ(CurrentUser::main()->Item(item), 3);
}

INSTANTIATE_TEST_SUITE_P(Aimed, EachAimedBooster,
                         testing::Values(ItemID::BreakNChips, ItemID::BreakSquareBooster, ItemID::BreakCrossLineBooster,
                                         ItemID::RandomPaintBooster),
                         [](const testing::TestParamInfo<ItemID>& info) { return ToString(info.param); });

// While the picture shows, the accept/cancel buttons and the board stay clear of it and a click on
// a slot aims the booster; Accept fires the booster and takes the picture away.
TEST_F(BoosterTutorialTest, ThePictureLetsTheBoardAndTheButtonsBeReachedAndAcceptHidesIt) {
  Open();
  if (HasFatalFailure()) return;
  CurrentUser::main()->SetItem(ItemID::BreakSquareBooster, 3);
  ItemCounter::RefreshAll();
  BoosterButton* square = ButtonFor("BreakSquareBooster");
  ASSERT_NE(square, nullptr);
  StartFromBar(square);
  if (HasFatalFailure()) return;
  Step(30);  // the accept/cancel bar has slid in

  const engine::DrawCall* picture = backend.FindSprite("BreakSquareBooster");
  ASSERT_NE(picture, nullptr);
  const engine::Rect card = picture->screen;
  for (const char* button : {"booster_accept", "booster_cancel"}) {
    SCOPED_TRACE(button);
    const engine::DrawCall* drawn = backend.FindSprite(button);
    ASSERT_NE(drawn, nullptr);
    const engine::Rect b = drawn->screen;
    const bool overlaps =
        b.x < card.x + card.width && card.x < b.x + b.width && b.y < card.y + card.height && card.y < b.y + b.height;
    EXPECT_FALSE(overlaps);
  }

  // No slot's centre lies under the picture.
  engine::GameObject* holder = BoosterAssistant::main()->Tutorial.get();
  ASSERT_NE(holder, nullptr);
  const engine::Rect shown = holder->GetComponent<engine::UIRect>()->GetScreenRect();
  Slot* under = nullptr;
  engine::Vector2 at;
  for (int x = 0; x < 12 && !under; ++x)
    for (int y = 0; y < 12 && !under; ++y)
      if (Slot* s = Slot::HasSlot(x, y); s && s->chip()) {
        const engine::Vector2 p = ControlAssistant::main()->WorldToScreen(s->transform()->position());
        if (shown.Contains(p)) {
          under = s;
          at = p;
        }
      }
  // The picture stands over the top panel, clear of the board the booster is aimed at.
  EXPECT_EQ(under, nullptr) << "the picture covers the board";
  for (int x = 0; x < 12 && !under; ++x)
    for (int y = 0; y < 12 && !under; ++y)
      if (Slot* s = Slot::HasSlot(x, y); s && s->chip()) {
        under = s;
        at = ControlAssistant::main()->WorldToScreen(s->transform()->position());
      }
  ASSERT_NE(under, nullptr);
  engine::Input::InjectTap(at);
  Step(3);
  IBooster* running = BoosterAssistant::main()->currentLogic.get();
  ASSERT_NE(running, nullptr);
  engine::GameObject* marker = running->selectIcon.get();
  ASSERT_NE(marker, nullptr);
  EXPECT_TRUE(marker->activeInHierarchy());
  EXPECT_FLOAT_EQ(marker->transform()->position().x, under->transform()->position().x);
  EXPECT_FLOAT_EQ(marker->transform()->position().y, under->transform()->position().y);
  EXPECT_NE(backend.FindSprite("BreakSquareBooster"), nullptr);

  engine::Input::InjectTap(ScreenCentre(BoosterUI::main.get()->accept.get()->gameObject()));
  Step(2);
  EXPECT_EQ(backend.FindSprite("BreakSquareBooster"), nullptr);
  ASSERT_TRUE(StepUntil(Idle, 1200));
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::BreakSquareBooster), 2);
  EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
