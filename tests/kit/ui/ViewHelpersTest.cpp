/*
 * Exercises the view helpers on objects built from JSON text and checks what a player would see:
 * which children are active, which sprite is set, which colours are drawn. The fixture installs a
 * fresh player record for each test, since item conditions read their counts from it. Where a
 * component works at its start, the test loads the object and steps the world once before looking.
 * Changed counts reach the objects only through ItemCounter::RefreshAll, and drawn results only
 * through a further step that produces a new frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRect.h"
#include "kit/content/ObjectTag.h"
#include "kit/profile/CurrentUser.h"
#include "kit/ui/ItemCounter.h"
#include "kit/ui/SetRandomSprite.h"
#include "kit/ui/SpriteHelper.h"
#include "kit/ui/TextureUtility.h"
#include "kit/ui/UIGradient.h"
#include "kit/values/ItemMask.h"
#include "kit/values/Reference.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// The world is set up first and torn down last, so the player record exists only while there is a
// world around it.
class ViewHelpersTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The view conditions read the player record's inventory.
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
  }
  void TearDown() override {
    CurrentUser::SetMain(nullptr);
    // The refresh list is static and outlasts the test, so it is emptied before the world goes;
    // otherwise entries left by this test's objects could still be called in the next one.
    ItemCounter::refresh.Clear();
    WorldTest::TearDown();
  }
  // Parses the text as a template and returns the root of a new instance. Children and components
  // named in the JSON hang below that root.
  GameObject* Load(const std::string& json) {
    return TemplateLibrary::Instantiate(TemplateLibrary::LoadText(json, "Test.json"));
  }
  // Writes the inventory only and does not raise the counters' refresh, so a test must call
  // ItemCounter::RefreshAll itself. It needs the record installed in SetUp.
  static void SetCount(ItemID id, int count) { CurrentUser::main()->inventory.Set(id, count); }
};
}  // namespace

TEST_F(ViewHelpersTest, BombIconFollowsTheNameOfTheBomb) {
  auto* go = Load(R"({"name": "Chip", "components": [{"type": "SpriteHelper", "helperInfos": [
      {"type": "Main", "go": "Plain"}, {"type": "GrayBomb", "go": "Bomb"}, {"type": "CrossBomb", "go": "Cross"}]}],
      "children": [{"name": "Plain"}, {"name": "Bomb"}, {"name": "Cross"}]})");
  auto* helper = go->GetComponent<SpriteHelper>();
  auto shown = [&](const char* child) { return go->transform()->Find(child)->gameObject()->activeSelf(); };
  helper->SetHelper("GrayBomb");
  EXPECT_TRUE(shown("Bomb"));
  EXPECT_FALSE(shown("Plain"));
  // An unrecognised name is not an error and not a reset: the icon chosen before stays.
  helper->SetHelper("Something");  // keeps the bomb icon
  EXPECT_TRUE(shown("Bomb"));
  // Null is the way back to the Main entry, and the bomb icon must hide in the same call.
  helper->SetHelper(nullptr);
  EXPECT_TRUE(shown("Plain"));
  EXPECT_FALSE(shown("Bomb"));
  // This name also contains GrayBomb, yet the CrossBomb entry must win; matching the shorter name
  // first would show the wrong icon.
  helper->SetHelper("CrossGrayBomb");
  EXPECT_TRUE(shown("Cross"));
  helper->SetHelper("LightningBomb");  // no entry of that type: every icon hides
  EXPECT_EQ(helper->currentType, SpriteHelper::HelperInfo::HelperType::LightningBomb);
  EXPECT_FALSE(shown("Cross") || shown("Plain") || shown("Bomb"));
}

TEST_F(ViewHelpersTest, TaggedObjectsAreFoundInTheOrderTheyRegistered) {
  // The registry is static, so entries from earlier tests are dropped before the sizes below are
  // counted.
  ObjectTag::objects.clear();
  auto* a = Load(R"({"name": "CounterA", "components": [{"type": "ObjectTag", "tag": "MovesCounter"}]})");
  auto* b = Load(R"({"name": "Panel", "children": [{"name": "CounterB", "active": false,
      "components": [{"type": "ObjectTag", "tag": "MovesCounter"}, {"type": "Label"}]}]})");
  // Registration has to reach CounterB as well, although it is inactive and sits below an untagged
  // parent.
  ObjectTag::Initialize();
  auto list = ObjectTag::Get("MovesCounter");
  ASSERT_EQ(list.size(), 2u);  // the inactive one too
  EXPECT_EQ(ObjectTag::GetFirst("MovesCounter"), a);
  EXPECT_EQ(list[1]->name, "CounterB");
  // The typed GetFirst looks only at the first tagged object and does not search on, so it gives
  // null although CounterB has a label. The typed Get filters the whole list and finds that one.
  EXPECT_EQ(ObjectTag::GetFirst<Label>("MovesCounter"), nullptr);  // a has no label
  EXPECT_EQ(ObjectTag::Get<Label>("MovesCounter").size(), 1u);
  EXPECT_TRUE(ObjectTag::Get("Unknown").empty());
  EXPECT_EQ(ObjectTag::GetRandom("Unknown"), nullptr);
  GameObject::Destroy(a);
  // The lookup waits for a step after Destroy; by then the object must have left the list and
  // CounterB has moved up to first place.
  World::Get().Step(0.02f);
  EXPECT_EQ(ObjectTag::GetFirst("MovesCounter")->name, "CounterB");
  // Only the parent panel is destroyed here; its child's registration must go with it.
  GameObject::Destroy(b);
  World::Get().Step(0.02f);
  EXPECT_TRUE(ObjectTag::Get("MovesCounter").empty());
}

TEST_F(ViewHelpersTest, ItemMaskShowsItsTargetsWhileTheConditionHolds) {
  // The count is set before loading, so the first evaluation at start already finds 40 >= 100
  // false and hides the targets.
  SetCount(ItemID::coin, 40);
  // The two ways to choose targets add up: allChild brings in Badge, which the list does not name,
  // and the list names Extra.
  auto* go = Load(R"({"name": "Offer", "components": [{"type": "ItemMask",
      "A": {"source": "Item", "compareItemID": "coin"}, "mustBe": "EqualGreater", "B": {"source": "Number", "value": 100},
      "allChild": true, "targets": ["Extra"], "action": "Deactivate"}],
      "children": [{"name": "Badge"}, {"name": "Extra"}]})");
  World::Get().Step(0.02f);  // start
  auto* badge = go->transform()->Find("Badge")->gameObject();
  auto* extra = go->transform()->Find("Extra")->gameObject();
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_FALSE(extra->activeSelf());
  SetCount(ItemID::coin, 100);
  EXPECT_FALSE(badge->activeSelf());  // not until the counters refresh
  ItemCounter::RefreshAll();
  EXPECT_TRUE(badge->activeSelf());
  EXPECT_TRUE(extra->activeSelf());
  // One below the limit: 100 >= 100 held, 99 >= 100 does not, so the children hide again at the
  // next refresh.
  SetCount(ItemID::coin, 99);
  ItemCounter::RefreshAll();
  EXPECT_FALSE(badge->activeSelf());

  // The target "." is the object itself. LockButton acts on the button's interactable flag and
  // leaves the object active, unlike Deactivate above. The unknown reference reads as 0.
  auto* lock = Load(R"({"name": "Play", "components": [{"type": "ItemMask",
      "A": {"source": "Number", "value": 3}, "mustBe": "Less", "B": {"source": "Reference", "reference": "NoSuchValue"},
      "targets": ["."], "action": "LockButton"}, {"type": "Button"}]})");
  World::Get().Step(0.02f);
  EXPECT_FALSE(lock->GetComponent<Button>()->interactable);  // 3 < 0 is false
  EXPECT_TRUE(lock->activeSelf());
}

TEST_F(ViewHelpersTest, RandomSpriteComesFromItsList) {
  // A fixed seed makes the pick repeatable, while the check accepts any entry, so it does not
  // depend on the generator's exact sequence.
  Random::InitState(3);
  auto* go = Load(R"({"name": "Stone", "components": [{"type": "SpriteRenderer"},
      {"type": "SetRandomSprite", "sprites": ["stone_a", "stone_b", "stone_c"], "isRandom": true}]})");
  World::Get().Step(0.02f);
  auto* sprite = go->GetComponent<SpriteRenderer>();
  EXPECT_TRUE(sprite->sprite == "stone_a" || sprite->sprite == "stone_b" || sprite->sprite == "stone_c")
      << sprite->sprite;
  auto* pick = go->GetComponent<SetRandomSprite>();
  // Indexes count from zero, so 1 is the second sprite and 3 is already one past the end.
  pick->Set(1);
  EXPECT_EQ(sprite->sprite, "stone_b");
  pick->Set(3);  // outside the list: nothing changes
  EXPECT_EQ(sprite->sprite, "stone_b");
}

// Pixels lie row by row, so pixel (x, y) is at y * width + x. A clockwise turn sends it to (y,
// width - 1 - x): the 3 at (2, 0) lands at (0, 0), the first element of the result.
TEST(TextureUtilityTest, RotatesByAQuarterTurn) {
  // 3 wide, 2 high, rows from the bottom: bottom row 1 2 3, top row 4 5 6.
  const std::vector<int> image{1, 2, 3, 4, 5, 6};
  // Clockwise: 2 wide, 3 high; bottom row 3 6, then 2 5, top row 1 4.
  EXPECT_EQ(TextureUtility::Rotate90(image, 3, 2, true), (std::vector<int>{3, 6, 2, 5, 1, 4}));
  // Counter-clockwise: bottom row 4 1, then 5 2, top row 6 3.
  EXPECT_EQ(TextureUtility::Rotate90(image, 3, 2, false), (std::vector<int>{4, 1, 5, 2, 6, 3}));
  // The second call passes 2 by 3, because the first turn swapped width and height.
  auto back = TextureUtility::Rotate90(TextureUtility::Rotate90(image, 3, 2, true), 2, 3, false);
  EXPECT_EQ(back, image);
  // 4 * 2 asks for 8 pixels but the image holds 6, so the result is empty rather than a read past
  // the end.
  EXPECT_TRUE(TextureUtility::Rotate90(image, 4, 2, true).empty());
}

// What the recolouring and gradient helpers hand to the renderer, read off one drawn frame.
TEST_F(ViewHelpersTest, HueShiftAndGradientReachTheDrawnFrame) {
  // Declared before the render system that refers to it, so it is also destroyed after it.
  HeadlessBackend backend;
  RenderSystem system{backend};
  World::Get().SetDrawer(&system);
  Screen::width = 540;
  Screen::height = 960;
  GameObject::Create("Camera")->AddComponent<Camera>();
  Load(R"({"name": "Tinted", "components": [
      {"type": "SpriteRenderer", "sprite": "chip_red"},
      {"type": "HSVSprite", "hue": 120, "saturation": 0.5, "value": 0.8}]})");
  auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  auto* rect = GameObject::Create("Panel", canvas->transform())->AddComponent<UIRect>();
  rect->sizeDelta = {200, 100};
  rect->gameObject()->AddComponent<Image>();
  auto* gradient = rect->gameObject()->AddComponent<UIGradient>();
  gradient->StartColor = Color(1, 0, 0, 1);
  gradient->EndColor = Color(0, 0, 1, 1);
  // Called by hand once both colours are set, so that the frame drawn next carries them.
  gradient->OnEnable();
  World::Get().Step(1.f / 60);

  const DrawCall* sprite = backend.FindSprite("chip_red");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FLOAT_EQ(sprite->hue, 120);
  EXPECT_FLOAT_EQ(sprite->saturation, 0.5f);
  EXPECT_FLOAT_EQ(sprite->value, 0.8f);

  const DrawCall* panel = nullptr;
  // The loop keeps the last geometry call of the frame.
  for (const DrawCall* call : backend.Find(DrawKind::Geometry)) panel = call;
  ASSERT_NE(panel, nullptr);
  for (const Vertex2D& v : panel->geometry.vertices) {
    // Vertices within half a unit of the rectangle's lower edge must have StartColor and the
    // others EndColor; the margin absorbs rounding in the layout.
    const bool bottom = v.position.y <= panel->screen.y + 0.5f;
    EXPECT_EQ(v.color, bottom ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1)) << v.position.y;
  }
  gradient->OnDisable();  // back to the plain colour
  // The calls read so far belong to the old frame, so a new one has to be drawn before the colours
  // are checked again.
  World::Get().Step(1.f / 60);
  for (const DrawCall* call : backend.Find(DrawKind::Geometry))
    for (const Vertex2D& v : call->geometry.vertices) EXPECT_EQ(v.color, Color::white());
  // The drawer is a local of this test; the world must let go of the pointer before it is
  // destroyed.
  World::Get().SetDrawer(nullptr);
}
