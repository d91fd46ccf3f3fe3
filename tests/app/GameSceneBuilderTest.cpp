// The level screen built without a window: a shipped level opens, its field builds, the board
// background, the slots and the chips are drawn, the HUD shows the moves, a mouse press on a
// group is played by the rule and Escape leaves. Also the command line of the level screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/common/GameSceneBuilder.h"
#include "app/sim/LevelRun.h"
#include "board/session/ControlAssistant.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/SlotRenderer.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/ScreenFixture.h"
#include "support/TestWorld.h"

namespace {

class GameSceneBuilderTest : public morvi_test::ScreenTest {
 protected:
  GameSceneBuilderTest() : ScreenTest(20240611) {}
  // Opens the level and steps until the board background lies under the built field.
  SlotRenderer* Open(int level, const std::string& set = "") {
    EXPECT_TRUE(GameSceneBuilder::Build({level, set}));
    for (int i = 0; i < 1200; ++i) {
      Step();
      auto all = ILiveContent::GetAll<SlotRenderer>();
      if (!all.empty()) return all.front();
    }
    return nullptr;
  }
  // Steps until the rule waits for a tap.
  static bool WaitForTap() {
    for (int i = 0; i < 3000; ++i) {
      auto s = SessionInfo::current;
      if (s && s->isPlaying && s->rule && s->rule->GetMode() == PlayingMode::Wait) return true;
      Step();
    }
    return false;
  }
};

TEST_F(GameSceneBuilderTest, ALevelOpensAndItsBoardIsDrawn) {
  SlotRenderer* background = Open(1);
  ASSERT_NE(background, nullptr);
  auto session = SessionInfo::current;
  ASSERT_TRUE(session);
  EXPECT_EQ(background->slots.size(), session->design()->slots.size());
  EXPECT_EQ(Slot::all.size(), session->design()->slots.size());
  ASSERT_TRUE(WaitForTap());
  Step();

  // One board mesh textured from the atlas, a tile per slot, chip sprites.
  int boards = 0, tiles = 0, chips = 0;
  const engine::DrawCall* board = nullptr;
  for (const engine::DrawCall& c : backend.calls()) {
    if (c.kind == engine::DrawKind::Geometry && c.sprite == "board_atlas") ++boards, board = &c;
    if (c.kind == engine::DrawKind::Sprite && c.sprite == "tile") ++tiles;
    if (c.kind == engine::DrawKind::Sprite && c.sprite.rfind("chip_", 0) == 0) ++chips;
  }
  EXPECT_EQ(boards, 1);
  EXPECT_GE(tiles, int(Slot::allActive.size()));
  EXPECT_GT(chips, 0);
  // The board lies on screen, below the HUD.
  ASSERT_NE(board, nullptr);
  EXPECT_GE(board->screen.x, -1.f);
  EXPECT_LE(board->screen.x + board->screen.width, 541.f);
  EXPECT_GE(board->screen.y, -1.f);
  EXPECT_LE(board->screen.y + board->screen.height, 0.82f * 960.f);
  // The HUD: the moves left and the score.
  EXPECT_NE(backend.FindText("Moves"), nullptr);
  EXPECT_NE(backend.FindText(std::to_string(session->GetMovesCount())), nullptr);
  EXPECT_NE(engine::GameObject::FindWithTag("MovesCounter"), nullptr);
  EXPECT_TRUE(GameSceneBuilder::result().empty());
}

TEST_F(GameSceneBuilderTest, ATapOnAGroupSpendsAMoveAndEscapeLeaves) {
  ASSERT_NE(Open(2, "Levels"), nullptr);
  ASSERT_TRUE(WaitForTap());
  auto session = SessionInfo::current;
  const int moves = session->GetMovesCount();
  std::optional<int2> tap = sim::ChooseTap(sim::Bot::greedy);
  ASSERT_TRUE(tap);
  // The press goes in where a player's mouse would be.
  Slot* slot = Slot::HasSlot(*tap);
  engine::Input::InjectTap(ControlAssistant::main()->WorldToScreen(slot->transform()->position()));
  for (int i = 0; i < 600 && session->GetMovesCount() == moves; ++i) Step();
  EXPECT_EQ(session->GetMovesCount(), moves - 1);
  EXPECT_TRUE(WaitForTap());
  EXPECT_GT(session->Score(), 0);
  Step();
  EXPECT_NE(backend.FindText(std::to_string(moves - 1)), nullptr);

  EXPECT_FALSE(engine::World::Get().quitRequested());
  engine::Input::InjectKey(engine::Key::Escape);
  Step();
  EXPECT_TRUE(engine::World::Get().quitRequested());
}

TEST_F(GameSceneBuilderTest, AMissingLevelOpensNothing) {
  EXPECT_FALSE(GameSceneBuilder::Build({999, ""}));
  EXPECT_FALSE(SessionInfo::current);
}

TEST(GameSceneBuilderOptions, LevelAndSetFromTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int level;
    std::string set;
    std::vector<std::string> rest;
  };
  const Case cases[] = {
      {{}, true, 0, "", {}},
      {{"--level", "4"}, true, 4, "", {}},
      {{"--frames", "3", "--level", "12", "--set", "Levels"}, true, 12, "Levels", {"--frames", "3"}},
      {{"--set", "Zumbrel", "--level", "1"}, true, 1, "Zumbrel", {}},
      {{"--level"}, false, 0, "", {}},
      {{"--level", "0"}, false, 0, "", {}},
      {{"--level", "x1"}, false, 0, "", {}},
      {{"--level", "3", "--set", "Other"}, false, 3, "", {}},
      {{"--set", "Levels"}, false, 0, "Levels", {}},
  };
  for (const Case& c : cases) {
    GameSceneBuilder::Options o;
    std::vector<std::string> rest;
    std::string error;
    const bool ok = GameSceneBuilder::ParseOptions(c.args, o, rest, error);
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(ok, c.ok) << joined;
    EXPECT_EQ(error.empty(), c.ok) << joined;
    if (!c.ok) continue;
    EXPECT_EQ(o.level, c.level) << joined;
    EXPECT_EQ(o.set, c.set) << joined;
    EXPECT_EQ(rest, c.rest) << joined;
  }
  EXPECT_EQ(GameSceneBuilder::DesignPath(7, ""), "ZumbrelLevels/level_7");
  EXPECT_EQ(GameSceneBuilder::DesignPath(7, "Zumbrel"), "ZumbrelLevels/level_7");
  EXPECT_EQ(GameSceneBuilder::DesignPath(7, "Levels"), "Levels/level_7");
}

}  // namespace
