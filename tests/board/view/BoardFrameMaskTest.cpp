// Pieces only inside the board's frame, on the level screen built without a window: every piece
// is drawn cut to the played window, so chips still above the board do not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/common/GameSceneBuilder.h"
#include "app/sim/LevelRun.h"
#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/render/Camera.h"
#include "kit/content/Project.h"
#include "support/ScreenFixture.h"

namespace {

class BoardFrame : public morvi_test::ScreenTest {
 protected:
  BoardFrame() : ScreenTest(4) {}
  static bool Waiting() {
    auto s = SessionInfo::current;
    return s && s->isPlaying && s->rule && s->rule->GetMode() == PlayingMode::Wait;
  }
  static engine::Vector2 OnScreen(const Slot* s) {
    return ControlAssistant::main()->WorldToScreen(const_cast<Slot*>(s)->transform()->position());
  }
  // A piece on the board: a chip picture drawn before the HUD (whose goal icons are chips too, and
  // which starts with its first text).
  bool IsPiece(const engine::DrawCall& c) const {
    int hud = int(backend.calls().size());
    for (const engine::DrawCall& d : backend.calls())
      if (d.kind == engine::DrawKind::Text) {
        hud = d.order;
        break;
      }
    return c.kind == engine::DrawKind::Sprite && c.order < hud && c.sprite.rfind("chip_", 0) == 0;
  }
};

TEST_F(BoardFrame, ChipsFallingInShowOnlyOnceTheyAreInsideTheBoard) {
  ASSERT_TRUE(GameSceneBuilder::Build({1, "Levels"}));
  ASSERT_TRUE(StepUntil(Waiting));
  // The board's top edge on screen: half a slot above the highest slot's centre.
  const float s = Project::main()->slot_offset;
  float topRow = -1e9f;
  for (const auto& [pos, slot] : Slot::all) topRow = std::max(topRow, slot->transform()->position().y);
  const engine::Vector2 topLeft = ControlAssistant::main()->WorldToScreen(engine::Vector2(0, topRow + 0.5f * s));
  // Every piece drawn while the board refills after taps lies cut below the board's top edge.
  int taps = 0;
  for (int frame = 0; frame < 1200 && taps < 3; ++frame) {
    if (GameSceneBuilder::Level()->ReadyForTap()) {
      const std::optional<int2> at = sim::ChooseTap(sim::Bot::greedy);
      ASSERT_TRUE(at && GameSceneBuilder::Level()->Tap(*at));
      ++taps;
    }
    Step();
    for (const engine::DrawCall& c : backend.calls())
      if (IsPiece(c)) {
        ASSERT_TRUE(c.clip.has_value());
        EXPECT_NEAR(c.clip->y + c.clip->height, topLeft.y, 1.f);
      }
  }
  EXPECT_EQ(taps, 3);
}

TEST_F(BoardFrame, TheCutHoldsEveryCellOfThePlayedWindowWhole) {
  ASSERT_TRUE(GameSceneBuilder::Build({3, "Zumbrel"}));
  ASSERT_TRUE(StepUntil(Waiting));
  Step();
  std::optional<engine::Rect> clip;
  for (const engine::DrawCall& c : backend.calls())
    if (IsPiece(c)) clip = c.clip;
  ASSERT_TRUE(clip.has_value());
  const float half = Project::main()->slot_offset / 2;
  for (const auto& [pos, slot] : Slot::all) {
    const engine::Vector3 p = slot->transform()->position();
    const engine::Vector2 a = ControlAssistant::main()->WorldToScreen(engine::Vector2(p.x - half, p.y - half));
    const engine::Vector2 b = ControlAssistant::main()->WorldToScreen(engine::Vector2(p.x + half, p.y + half));
    EXPECT_GE(std::min(a.x, b.x), clip->x - 1) << pos.ToString();
    EXPECT_GE(std::min(a.y, b.y), clip->y - 1) << pos.ToString();
    EXPECT_LE(std::max(a.x, b.x), clip->x + clip->width + 1) << pos.ToString();
    EXPECT_LE(std::max(a.y, b.y), clip->y + clip->height + 1) << pos.ToString();
  }
}

}  // namespace

TEST_F(BoardFrame, ADeepLevelsBoardShowsNoRowBelowThePlayedWindow) {
  ASSERT_TRUE(GameSceneBuilder::Build({8, "Levels"}));
  ASSERT_TRUE(StepUntil(Waiting));
  Step();
  const ::area& window = SessionInfo::current->activeArea();
  ASSERT_GT(window.down(), 0);
  const Slot* low = Slot::HasSlot(int2{window.left(), window.down()});
  ASSERT_TRUE(low);
  const float edge = ControlAssistant::main()
                         ->WorldToScreen(engine::Vector2(
                             0, const_cast<Slot*>(low)->transform()->position().y - Project::main()->slot_offset / 2))
                         .y;
  // The board's fill and frame and its tiles: what shows of them ends at the window's edge (the
  // edge's own line is drawn below it), however many rows the design has below.
  int board = 0;
  for (const engine::DrawCall& c : backend.calls()) {
    if (c.sprite != "board_atlas" && c.sprite != "tile") continue;
    const float top =
        c.clip ? std::min(c.screen.y + c.screen.height, c.clip->y + c.clip->height) : c.screen.y + c.screen.height;
    const float bottom = c.clip ? std::max(c.screen.y, c.clip->y) : c.screen.y;
    if (top <= bottom) continue;  // cut away whole
    ++board;
    EXPECT_GE(bottom, edge - 1) << c.sprite << " at " << c.screen.y;
  }
  EXPECT_GT(board, 1);
}
