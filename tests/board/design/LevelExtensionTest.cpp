// Walls and per-slot gravity applied to a built board, the wall mesh with its caps, and the
// played window of a deep level: its edge markers and the camera that follows it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/session/SessionAssistant.h"
#include "board/slots/AntiGravitation.h"
#include "board/slots/Wall.h"
#include "board/view/BorderRenderer.h"
#include "board/view/DeepLevelEdges.h"
#include "board/view/GameCamera.h"
#include "content/bigblocks/BigBlock.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/FullScreenField.h"
#include "tests/board/LevelFixture.h"

using level_test::DesignText;
using level_test::LevelTest;

namespace {

class LevelExtensionTest : public LevelTest {
 protected:
  // A 3 x 3 board whose design carries one extension with the given slot records.
  void BuildWith(const std::string& type, const std::string& records) {
    std::string text = DesignText(3, 3);
    text.replace(text.find("<extensions />"), 14,
                 "<extensions><exten type=\"" + type + "\">" + records + "</exten></extensions>");
    Start(Read(text));
    Build();
    ASSERT_FALSE(field->buildError) << *field->buildError;
  }
  static Slot* At(int x, int y) { return Slot::HasSlot(x, y); }
};

TEST_F(LevelExtensionTest, WallsCutTheLinksAndAreDrawnOnce) {
  // "v" on (1, 1): a wall on its left; "h" on (1, 2): one below it; "v" on (0, 0): at the edge.
  BuildWith("Wall", R"~(<slot coord="(1, 1)"><param name="v" value="1" /></slot>)~"
                    R"~(<slot coord="(1, 2)"><param name="h" value="1" /></slot>)~"
                    R"~(<slot coord="(0, 0)"><param name="v" value="1" /></slot>)~");
  EXPECT_EQ((*At(1, 1))[Side::Left], nullptr);
  EXPECT_EQ((*At(0, 1))[Side::Right], nullptr);
  EXPECT_EQ((*At(1, 1))[Side::Top], nullptr);
  EXPECT_EQ((*At(1, 2))[Side::Bottom], nullptr);
  // Links without a wall stay.
  EXPECT_EQ((*At(1, 1))[Side::Right], At(2, 1));
  EXPECT_EQ((*At(1, 1))[Side::Bottom], At(1, 0));
  EXPECT_EQ((*At(0, 0))[Side::Right], At(1, 0));

  auto walls = ILiveContent::GetAll<Wall>();
  ASSERT_EQ(walls.size(), 1u);
  auto* drawer = walls[0]->GetComponent<BorderRenderer>();
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->verticalBorders, (std::vector<int2>{{1, 1}}));
  EXPECT_EQ(drawer->horizontalBorders, (std::vector<int2>{{1, 2}}));
  // Two pieces and three caps: the lattice point (1, 2) ends both lines and gets one cap.
  ASSERT_TRUE(drawer->mesh);
  EXPECT_EQ(drawer->mesh->vertices.size(), 5u * 4u);
  EXPECT_EQ(drawer->mesh->triangles.size(), 5u * 6u);
}

TEST_F(LevelExtensionTest, GravityOnlyWhereARecordNamesIt) {
  BuildWith("AntiGravitation",
            R"~(<slot coord="(1, 1)"><param name="Top" value="1" /><param name="Left" value="1" /></slot>)~");
  for (auto& [pos, ref] : Slot::all) {
    Slot* s = ref.get();
    if (pos == int2(1, 1)) {
      ASSERT_EQ(s->falling.size(), 2u);
      EXPECT_EQ(s->falling.Get(Side::Top).get(), At(1, 2));
      EXPECT_EQ(s->falling.Get(Side::Left).get(), At(0, 1));
    } else {
      EXPECT_EQ(s->falling.size(), 0u) << pos.ToString();
    }
  }
}

class WallMeshTest : public morvi_test::WorldTest {};

TEST_F(WallMeshTest, CapsSitOnlyWhereALineEnds) {
  auto* project = engine::GameObject::Create("Project")->AddComponent<Project>();
  auto* drawer = engine::GameObject::Create("Walls")->AddComponent<BorderRenderer>();
  auto caps = [&] {
    return int(drawer->mesh->vertices.size() / 4) -
           int(drawer->verticalBorders.size() + drawer->horizontalBorders.size());
  };
  drawer->Rebuild({}, {{0, 1}, {1, 1}, {2, 1}});
  EXPECT_EQ(caps(), 2);
  drawer->Rebuild({{3, 0}}, {});
  EXPECT_EQ(caps(), 2);
  // The lone vertical piece: caps at its lower and upper ends, centred on the lattice points.
  const float s = project->slot_offset;
  const auto& v = drawer->mesh->vertices;
  EXPECT_NEAR((v[4].x + v[7].x) / 2, 3 * s, 1e-5f);
  EXPECT_NEAR((v[4].y + v[7].y) / 2, 0.f, 1e-5f);
  EXPECT_NEAR((v[8].y + v[11].y) / 2, s, 1e-5f);
  drawer->corners = false;
  drawer->Rebuild();
  EXPECT_EQ(caps(), 0);
  drawer->Rebuild({}, {});
  EXPECT_TRUE(drawer->mesh->vertices.empty());
}

// A deep level three wide, three rows played of nine, whose goal is to clear two big blocks: one
// with its root on row 4, one on row 0. Starting from the top the window drops to rows 2 to 4
// (the upper block in play); once that block is gone it drops to rows 0 to 2.
std::string DeepDesign() {
  std::string slots;
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 9; ++y) {
      const bool underBlock = x < 2 && (y < 2 || (y >= 4 && y < 6));
      if (underBlock) slots += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\" />\n";
      else if (y == 8)
        slots += "<slot position=\"(" + std::to_string(x) +
                 ", 8)\"><c name=\"Generator\" type=\"2\" />"
                 "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"100\" /></c></slot>\n";
      else slots += level_test::ChipSlot(x, y);
    }
  return DesignText(3, 3, R"(deep="1" deepHeight="9" moves="30")", slots, R"(<goal type="CollectionGoal" />)", 4,
                    R"~(<bigObjects><bigObject position="(0, 4)"><c name="BigBlockNHits" type="1" /></bigObject>)~"
                    R"~(<bigObject position="(0, 0)"><c name="BigBlockNHits" type="1" /></bigObject></bigObjects>)~");
}

class DeepWindowTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    engine::PlayerPrefs::SetPath(morvi_test::TempDir("deep-window") + "/prefs.db");
    SeedRandomStreams(11);
    game = std::make_unique<GameSceneLevel>();
    ASSERT_TRUE(game->ok()) << game->errors.front();
    morvi_test::FieldOnWholeScreen();
    ASSERT_TRUE(game->StartText(DeepDesign(), "deep")) << game->errors.front();
    for (int i = 0; i < 1800 && !game->ReadyForTap(); ++i) game->Step();
    ASSERT_TRUE(game->ReadyForTap());
    s = Project::main()->slot_offset;
  }
  void TearDown() override {
    game.reset();
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step();
  }
  static DeepLevelEdges* Edges() {
    auto all = ILiveContent::GetAll<DeepLevelEdges>();
    return all.size() == 1 ? all.front() : nullptr;
  }

  std::unique_ptr<GameSceneLevel> game;
  float s = 1;
};

TEST_F(DeepWindowTest, TheEdgesAndTheCameraFollowTheWindowAndTheEdgesGoAtTheEnd) {
  SessionInfo* session = game->session();
  ASSERT_EQ(session->activeArea(), ::area({0, 2}, {3, 3}));
  DeepLevelEdges* edges = Edges();
  ASSERT_TRUE(edges);
  engine::Transform* top = edges->top.get();
  engine::Transform* bottom = edges->bottom.get();
  ASSERT_TRUE(top && bottom);
  // On the row above the window and on its bottom row.
  EXPECT_NEAR(top->position().y, 5 * s, 1e-4f);
  EXPECT_NEAR(bottom->position().y, 2 * s, 1e-4f);
  EXPECT_EQ(top->position().x, 0.f);
  // The camera frames the window, not the bottom of the design.
  GameCamera* cam = GameCamera::main.get();
  ASSERT_TRUE(cam);
  for (int i = 0; i < 600 && cam->animate; ++i) game->Step();
  EXPECT_FALSE(cam->animate);
  EXPECT_NEAR(cam->transform()->position().x, 1.5f * s, 1e-4f);
  EXPECT_NEAR(cam->transform()->position().y, 3.5f * s, 1e-4f);

  // The upper block goes: the window drops to the bottom rows.
  auto blocks = ILiveContent::GetAll<BigBlockNHits>();
  ASSERT_EQ(blocks.size(), 2u);
  for (BigBlockNHits* b : blocks)
    if (b->GetRootSlot() == Slot::HasSlot(0, 4)) b->Kill();
  ASSERT_TRUE(session->DeepIndexUpdate(false));
  ASSERT_EQ(session->activeArea(), ::area({0, 0}, {3, 3}));
  Frames(1);
  // The edges glide: 9 slots a second, so 2 rows take a little under a quarter of a second.
  EXPECT_LT(top->position().y, 5 * s);
  EXPECT_GT(top->position().y, 3 * s);
  EXPECT_NEAR(top->position().y - 3 * s, bottom->position().y, 1e-4f) << "both move together";
  Frames(15);
  EXPECT_NEAR(top->position().y, 3 * s, 1e-4f);
  EXPECT_NEAR(bottom->position().y, 0.f, 1e-4f);
  // The camera slides after the window at its slower pace.
  for (int i = 0; i < 600 && cam->animate; ++i) game->Step();
  EXPECT_FALSE(cam->animate);
  EXPECT_NEAR(cam->transform()->position().y, 1.5f * s, 1e-4f);

  // The level ends: both markers disappear.
  SessionAssistant::main()->Quit();
  EXPECT_FALSE(top->gameObject()->activeSelf());
  EXPECT_FALSE(bottom->gameObject()->activeSelf());
}

}  // namespace
