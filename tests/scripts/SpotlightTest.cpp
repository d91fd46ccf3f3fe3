// The level's spotlight on a played board: registered elements, lifted slots and their renderers,
// and the spotlight on tagged world sprites that a board touch ends.
#include <gtest/gtest.h>

#include "board/session/ControlAssistant.h"
#include "board/slots/Slot.h"
#include "engine/render/SpriteRenderer.h"
#include "scripts/ScriptFixture.h"

namespace {

using script_test::ScriptTest;

// Drives UIFocus directly on the three-in-a-row board, with no script playing. SetUp starts the
// level and steps it until it takes taps, so slots and their renderers exist before a test lifts
// them. The tests then compare positions, sorting layers and orders before, during and after a
// spotlight, and use BlocksTouch or real taps to see what reaches the board.
class Spotlight : public ScriptTest {
 protected:
  void SetUp() override {
    ScriptTest::SetUp();
    Start(tap_test::ThreeInARow());
    ASSERT_TRUE(StepUntil([&] { return game->ReadyForTap(); }));
    ASSERT_TRUE(focus());
  }
  // The slot must exist: the result of the lookup is dereferenced without a check, so keep to
  // coordinates on the board.
  Slot* At(int x, int y) { return Slot::all.find(int2{x, y})->second.get(); }
};

TEST_F(Spotlight, TheFirstElementRegisteredUnderAnIdStaysUntilInit) {
  engine::GameObject* first = engine::GameObject::Create("First");
  engine::GameObject* second = engine::GameObject::Create("Second");
  focus()->RegisterFocusItem(ItemID::BreakNChips, first);
  // The second registration under the same id is ignored, not swapped in. The same object may
  // still be registered under another id, as the next line does.
  focus()->RegisterFocusItem(ItemID::BreakNChips, second);
  focus()->RegisterFocusItem(ItemID::BreakSquareBooster, second);
  EXPECT_EQ(focus()->FocusItemOf(ItemID::BreakNChips), first);
  EXPECT_EQ(focus()->FocusItemOf(ItemID::BreakSquareBooster), second);
  focus()->Init();
  EXPECT_EQ(focus()->FocusItemOf(ItemID::BreakNChips), nullptr);
  EXPECT_TRUE(focus()->FocusItems.empty());
}

TEST_F(Spotlight, ALiftedSlotMovesTowardsTheCameraAndGoesBackWithEachRenderersOwnLayerAndOrder) {
  Slot* slot = At(1, 1);
  std::vector<engine::Renderer*> renderers;
  slot->gameObject()->GetComponentsInChildren(renderers, false);
  ASSERT_FALSE(renderers.empty());
  std::vector<std::pair<std::string, int>> before;
  // Remembered per renderer, because the parts of one slot may differ in layer and order.
  for (auto* r : renderers) before.emplace_back(r->sortingLayerName, r->sortingOrder);
  const float z = slot->transform()->localPosition->z;

  focus()->FocusOnSlots({slot}, true);
  EXPECT_NEAR(slot->transform()->localPosition->z, z - 10, 1e-4);
  for (size_t i = 0; i < renderers.size(); ++i) {
    EXPECT_EQ(renderers[i]->sortingLayerName, "UI");
    // The lift adds 25 to each order instead of setting one value, so the parts of the slot keep
    // their drawing order among themselves.
    EXPECT_EQ(renderers[i]->sortingOrder, before[i].second + 25);
  }
  EXPECT_FALSE(focus()->BlocksTouch(slot));
  EXPECT_TRUE(focus()->BlocksTouch(At(0, 1)));
  // Going back has to use the remembered order: subtracting the 25 from this value would give 3 -
  // 25 = -22.
  renderers.front()->sortingOrder = 3;  // dropped below the lift while lifted

  // An empty list puts back whatever is lifted; the slot need not be named.
  focus()->NoFocusOnSlots({});
  EXPECT_NEAR(slot->transform()->localPosition->z, z, 1e-4);
  for (size_t i = 0; i < renderers.size(); ++i) {
    EXPECT_EQ(renderers[i]->sortingLayerName, before[i].first);
    EXPECT_EQ(renderers[i]->sortingOrder, before[i].second);
  }
  EXPECT_FALSE(focus()->BlocksTouch(At(0, 1)));

  // The aimed boosters' spotlight shows the block with its box off: every slot takes taps.
  focus()->FocusOnSlots({slot}, false);
  EXPECT_FALSE(focus()->BlocksTouch(At(0, 1)));
  EXPECT_TRUE(focus()->colliderBlock->activeSelf());
  focus()->NoFocusOnSlots({});
}

TEST_F(Spotlight, ABoardTouchEndsASpriteSpotlightOnceAndItsListenerGoesWithIt) {
  engine::GameObject* frame = engine::GameObject::Create("PictureFrame");
  frame->tag = "PictureFrame";
  auto* sprite = frame->AddComponent<engine::SpriteRenderer>();
  sprite->sortingLayerName = "Default";
  sprite->sortingOrder = 2;
  int touchesHeardBefore = 0;
  // Set before the spotlight starts, so the spotlight has to keep this listener going and hand it
  // back afterwards.
  ControlAssistant::main()->onTouchScreen = [&] { ++touchesHeardBefore; };

  focus()->FocusOnSceneObjectWithTag("PictureFrame", "UI");
  EXPECT_TRUE(focus()->IsFocusing);
  EXPECT_EQ(sprite->sortingLayerName, "UI");
  // The same lift as for slots: 2 + 25 = 27.
  EXPECT_EQ(sprite->sortingOrder, 27);
  const int moves = Moves();
  // This slot belongs to the board's only group, so the tap would spend a move if it got through
  // the block.
  game->Tap({0, 0});
  StepSeconds(0.2);
  EXPECT_FALSE(focus()->IsFocusing);
  EXPECT_EQ(focus()->highLightType, UIFocus::HighLightType::None);
  EXPECT_EQ(touchesHeardBefore, 1) << "the listener before the spotlight still hears the touch";
  EXPECT_EQ(Moves(), moves) << "the touch met the block, not the board";
  game->Tap({0, 0});
  StepSeconds(0.2);
  EXPECT_EQ(focus()->highLightType, UIFocus::HighLightType::None);

  // The sprite goes first, so the call below finds nothing with the tag and still has to take the
  // block down.
  engine::GameObject::Destroy(frame);
  StepSeconds(0.1);
  focus()->NoFocusOnSceneObjectWithTag("PictureFrame", "Default");
  EXPECT_FALSE(focus()->colliderBlock->activeSelf());
  game->Tap({0, 0});
  StepSeconds(0.2);
  // One call for each of the three taps: none was swallowed by the spotlight and none was counted
  // twice.
  EXPECT_EQ(touchesHeardBefore, 3) << "the earlier listener is back on its own";
  ASSERT_TRUE(StepUntil([&] { return Moves() == moves - 1; }, 2));
}

}  // namespace
