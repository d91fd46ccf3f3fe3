// Walls and per-slot gravity applied to a built board, and the wall mesh with its caps.
#include <gtest/gtest.h>

#include <string>

#include "board/AntiGravitation.h"
#include "board/BorderRenderer.h"
#include "board/Wall.h"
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
  BuildWith("Wall",
            R"~(<slot coord="(1, 1)"><param name="v" value="1" /></slot>)~"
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
  BuildWith("AntiGravitation", R"~(<slot coord="(1, 1)"><param name="Top" value="1" /><param name="Left" value="1" /></slot>)~");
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
  auto caps = [&] { return int(drawer->mesh->vertices.size() / 4) - int(drawer->verticalBorders.size() + drawer->horizontalBorders.size()); };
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

}  // namespace
