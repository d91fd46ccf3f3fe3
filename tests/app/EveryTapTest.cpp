// The level screen as the window lays it out, in several window shapes, on a 9 x 9 board of
// plain chips: the HUD's parts (the top panel, the goal icons, the booster bars) lie clear of
// each other and of the board, and a tap on any slot, once the rule waits for one, is taken
// and spends a move. A chip that has just come in from a generator is still dropping into the
// top row when the board looks settled to the rule, unless the rule's gravity waits for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/GameSceneBuilder.h"
#include "board/contents/IChip.h"
#include "board/contents/ISlotContent.h"
#include "board/session/ControlAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Project.h"
#include "rule/MatchClickRule.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/ScreenFixture.h"
#include "tests/rule/TapDesign.h"

namespace {

struct Shape {
  int width, height;
};

class EveryTap : public morvi_test::ScreenTest, public testing::WithParamInterface<Shape> {
 protected:
  EveryTap() : ScreenTest(1) {}
  void SetUp() override {
    ScreenTest::SetUp();
    engine::Screen::width = GetParam().width;
    engine::Screen::height = GetParam().height;
  }
  void TearDown() override {
    scene.reset();
    ScreenTest::TearDown();
  }

  // The screen rectangle of a HUD part, when it is shown.
  std::optional<engine::Rect> Shown(const char* path) const {
    engine::Transform* t = scene->hud()->transform()->Find(path);
    if (!t || !t->gameObject()->activeInHierarchy()) return std::nullopt;
    auto* rect = t->gameObject()->GetComponent<engine::UIRect>();
    if (!rect) return std::nullopt;
    return rect->GetScreenRect();
  }

  // The screen rectangle the board's cells cover.
  static engine::Rect Board() {
    const float half = Project::main()->slot_offset / 2;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& [pos, ref] : Slot::allActive) {
      const engine::Vector3 c = ref->transform()->position();
      const engine::Vector2 low = ControlAssistant::main()->WorldToScreen({c.x - half, c.y - half});
      const engine::Vector2 high = ControlAssistant::main()->WorldToScreen({c.x + half, c.y + half});
      x0 = std::min(x0, low.x);
      y0 = std::min(y0, low.y);
      x1 = std::max(x1, high.x);
      y1 = std::max(y1, high.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Touching edges (a pixel's rounding) is no overlap.
    return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width && a.y + 0.5f < b.y + b.height &&
           b.y + 0.5f < a.y + a.height;
  }

  // A colour of the board other than `color`.
  static ItemColor Other(ItemColor color) {
    for (const auto& [pos, ref] : Slot::allActive)
      if (ref->color() != color) return ref->color();
    return color;
  }

  bool ReadyForTap() const { return scene->ReadyForTap(); }

  std::unique_ptr<GameSceneLevel> scene;
};

TEST_P(EveryTap, TheHudStaysClearOfTheBoardAndEveryTapOnItSpendsAMove) {
  scene = GameSceneBuilder::BuildLevel(true);
  ASSERT_TRUE(scene);
  ASSERT_TRUE(scene->StartText(tap_test::Design(9, 9, [](int, int) { return 100; }), "nine"));
  ASSERT_TRUE(StepUntil([this] { return ReadyForTap(); }));
  scene->session()->SetMovesCount(999);

  // The layout, once the board is framed.
  const engine::Rect board = Board();
  const std::optional<engine::Rect> frame = Shown("FieldFrame");
  ASSERT_TRUE(frame);
  EXPECT_GE(board.x + 0.5f, frame->x);
  EXPECT_GE(board.y + 0.5f, frame->y);
  EXPECT_LE(board.x + board.width, frame->x + frame->width + 0.5f);
  EXPECT_LE(board.y + board.height, frame->y + frame->height + 0.5f);
  std::vector<std::pair<std::string, engine::Rect>> parts;
  for (const char* path : {"TopPanel", "Target1", "Target2", "Target3", "BoosterPanel", "BoosterUI/Bar"})
    if (std::optional<engine::Rect> r = Shown(path)) parts.emplace_back(path, *r);
  ASSERT_GE(parts.size(), 3u);  // the top panel, the level's one goal and the booster bar
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_FALSE(Overlap(parts[i].second, board)) << parts[i].first << " covers the board";
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(Overlap(parts[i].second, parts[j].second)) << parts[i].first << " covers " << parts[j].first;
  }

  // Every slot once, top row first.
  for (int y = 8; y >= 0; --y)
    for (int x = 0; x < 9; ++x) {
      SCOPED_TRACE(testing::Message() << "slot (" << x << ", " << y << ")");
      ASSERT_TRUE(StepUntil([this] { return ReadyForTap(); }));
      // The rule waits on a board at rest: every chip sits at the centre of its slot.
      for (const auto& [pos, ref] : Slot::allActive) {
        IChip* chip = ref->chip();
        ASSERT_TRUE(chip) << pos.ToString() << " is empty";
        EXPECT_FALSE(chip->falling) << pos.ToString() << " is falling";
        EXPECT_TRUE(chip->transform()->localPosition == engine::Vector3::zero()) << pos.ToString() << " is off";
      }
      Slot* slot = Slot::HasSlot(int2{x, y});
      Slot* partner = Slot::HasSlot(int2{x < 8 ? x + 1 : x - 1, y});
      ASSERT_TRUE(slot && partner && slot->chip() && partner->chip());
      // The tap's group is the slot and its neighbour in the row, no more: on the top row both
      // generators fill again and nothing else falls.
      const ItemColor color = slot->color();
      ISlotContent::Repaint(partner->chip(), color);
      for (Slot* s : {slot, partner})
        for (int2 side : {int2{0, -1}, int2{0, 1}, int2{-1, 0}, int2{1, 0}})
          if (Slot* near = Slot::HasSlot(s->position + side); near && near != slot && near != partner)
            if (near->color() == color) ISlotContent::Repaint(near->chip(), Other(color));
      std::vector<Slot*> group;
      MatchClickRule::Matcher(group, slot);
      ASSERT_EQ(group.size(), 2u);
      const engine::Vector2 point = ControlAssistant::main()->WorldToScreen(slot->transform()->position());
      engine::Graphic* over = engine::EventSystem::RaycastTop(point);
      EXPECT_EQ(over, nullptr) << "the tap lands on " << over->gameObject()->name;
      const int moves = scene->session()->GetMovesCount();
      ASSERT_TRUE(scene->Tap(slot->position));
      EXPECT_TRUE(StepUntil([&] { return scene->session()->GetMovesCount() < moves; }, 120)) << "the tap was dropped";
    }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, EveryTap,
                         testing::Values(Shape{540, 960}, Shape{720, 1280}, Shape{1080, 2340}, Shape{768, 1024},
                                         Shape{960, 640}),
                         [](const testing::TestParamInfo<Shape>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
