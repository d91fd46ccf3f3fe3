// The board outline mesh: shared vertices, outer and inner corner pieces, border strips, insets
// and the split of cells that touch only at a corner. The cell highlight (outline and per-cell
// effects) and the path pieces on a built board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/slots/SlotPath.h"
#include "board/view/SlotHighlight.h"
#include "board/view/SlotRenderer.h"
#include "engine/World.h"
#include "engine/render/MeshRenderer.h"
#include "kit/content/Project.h"
#include "support/TestWorld.h"
#include "tests/board/PlayFixture.h"

namespace {

using Rect = SlotRenderer::AtlasRect;

class SlotRendererTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::GameObject::Create("Project")->AddComponent<Project>()->slot_offset = 1.f;
    auto* go = engine::GameObject::Create("Board");
    r = go->AddComponent<SlotRenderer>();
    // Every atlas rectangle is told apart by its x.
    const std::pair<Rect SlotRenderer::*, const char*> named[] = {
        {&SlotRenderer::oTL, "oTL"}, {&SlotRenderer::oTR, "oTR"}, {&SlotRenderer::oBL, "oBL"},
        {&SlotRenderer::oBR, "oBR"}, {&SlotRenderer::iTL, "iTL"}, {&SlotRenderer::iTR, "iTR"},
        {&SlotRenderer::iBL, "iBL"}, {&SlotRenderer::iBR, "iBR"}, {&SlotRenderer::BL, "BL"},
        {&SlotRenderer::BR, "BR"},   {&SlotRenderer::BB, "BB"},   {&SlotRenderer::BT, "BT"}};
    float x = 0.f;
    for (auto [member, name] : named) {
      r->*member = Rect{x, 0.5f, 0.05f, 0.1f};
      names[x] = name;
      x += 0.0625f;
    }
  }
  void Sizes(float v) { r->sizeLeft = r->sizeRight = r->sizeTop = r->sizeBottom = v; }

  // The pieces of the built mesh by atlas rectangle name ("fill" for cell squares): each face's
  // second vertex (bl) tells its rectangle.
  std::map<std::string, int> Pieces() const {
    std::map<std::string, int> out;
    const auto& m = r->built;
    for (size_t f = 0; f + 5 < m.triangles.size(); f += 6) {
      const engine::Vector2 uv = m.uv2[size_t(m.triangles[f + 1])];
      if (uv.x < 0) {
        ++out["fill"];
        continue;
      }
      auto it = names.find(uv.x);
      ++out[it == names.end() ? "?" : it->second];
    }
    return out;
  }
  // Bounds of the faces drawn with one rectangle, in the order they were drawn.
  std::vector<engine::Rect> Faces(const std::string& name) const {
    std::vector<engine::Rect> out;
    const auto& m = r->built;
    for (size_t f = 0; f + 5 < m.triangles.size(); f += 6) {
      const engine::Vector2 uv = m.uv2[size_t(m.triangles[f + 1])];
      auto it = names.find(uv.x);
      if (uv.x < 0 || it == names.end() || it->second != name) continue;
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (size_t k = 0; k < 6; ++k) {
        const engine::Vector3 v = m.vertices[size_t(m.triangles[f + k])];
        x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
      }
      out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    return out;
  }
  int Count(const std::string& prefix) const {
    int n = 0;
    for (auto& [name, c] : Pieces())
      if (name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 2) n += c;
    return n;
  }

  SlotRenderer* r = nullptr;
  std::map<float, std::string> names;
};

TEST_F(SlotRendererTest, PlainCellsShareTheirCommonCorners) {
  r->Rebuild({{0, 0}});
  ASSERT_EQ(r->built.vertices.size(), 4u);
  EXPECT_EQ(r->built.triangles, (std::vector<int>{1, 0, 2, 2, 3, 1}));
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(r->built.uv2[i].x, -1.f);
    EXPECT_EQ(r->built.uv1[i].x, r->built.vertices[i].x);
    EXPECT_EQ(r->built.uv1[i].y, r->built.vertices[i].y);
  }
  // The mesh goes to the drawer on the same object, named after it.
  auto* drawer = r->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(drawer, nullptr);
  EXPECT_EQ(drawer->mesh, r->mesh);
  EXPECT_EQ(r->mesh->name, "Board_SRMesh");
  EXPECT_EQ(r->mesh->vertices.size(), 4u);

  r->Rebuild({{0, 0}, {1, 0}});
  EXPECT_EQ(r->built.vertices.size(), 6u);
  EXPECT_EQ(r->built.triangles.size(), 12u);
}

TEST_F(SlotRendererTest, RingAroundAHoleHasFourOuterAndFourInnerCorners) {
  Sizes(0.1f);
  std::vector<int2> ring;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      if (x != 1 || y != 1) ring.push_back({x, y});
  r->Rebuild(ring);

  auto pieces = Pieces();
  EXPECT_EQ(pieces["fill"], 8);
  // Outer corners: diagonal sides take the rectangle of the opposite corner.
  EXPECT_EQ(pieces["oTL"], 1);  // bottom-left of the field
  EXPECT_EQ(pieces["oTR"], 1);
  EXPECT_EQ(pieces["oBL"], 1);
  EXPECT_EQ(pieces["oBR"], 1);
  EXPECT_EQ(Count("o"), 4);
  EXPECT_EQ(Count("i"), 4);
  for (const char* inner : {"iTL", "iTR", "iBL", "iBR"}) EXPECT_EQ(pieces[inner], 1) << inner;
  // Strips: three per outer side, one on each side of the hole, mirrored rectangles.
  EXPECT_EQ(pieces["BL"] + pieces["BR"] + pieces["BB"] + pieces["BT"], 16);
  EXPECT_EQ(pieces["BL"], 4);  // right-hand strips: the field's right edge and the hole's left

  // The inner corner of the bottom-left cell lies inside the hole, on its corner point.
  auto inner = Faces("iTL");
  ASSERT_EQ(inner.size(), 1u);
  EXPECT_NEAR(inner[0].x, 1.f, 1e-5f);
  EXPECT_NEAR(inner[0].y, 1.f, 1e-5f);
  EXPECT_NEAR(inner[0].width, 0.1f, 1e-5f);
  // The strip on top of the bottom-middle cell runs inside the hole, cut back at both ends where
  // the inner corners sit.
  bool found = false;
  for (const engine::Rect& s : Faces("BB")) {
    if (std::fabs(s.y - 1.f) > 1e-5f) continue;
    found = true;
    EXPECT_NEAR(s.x, 1.1f, 1e-5f);
    EXPECT_NEAR(s.width, 0.8f, 1e-5f);
    EXPECT_NEAR(s.height, 0.1f, 1e-5f);
  }
  EXPECT_TRUE(found);
}

TEST_F(SlotRendererTest, CornerContactIsSharedOrSplitByTheInsets) {
  Sizes(0.1f);
  r->Rebuild({{0, 0}, {1, 1}});
  // Shared corner vertex (7 points of the cells), 6 outer corners and 2 inner ones on proxies.
  EXPECT_EQ(std::count(r->built.uv2.begin(), r->built.uv2.end(), engine::Vector2{-1, 0}), 7);
  EXPECT_EQ(Count("o"), 6);
  EXPECT_EQ(Count("i"), 2);
  // The right strip of the lower cell is cut back at its top end.
  int lowerRight = 0;
  for (const engine::Rect& strip : Faces("BL"))
    if (std::fabs(strip.y) < 1e-5f) {
      ++lowerRight;
      EXPECT_NEAR(strip.y + strip.height, 0.9f, 1e-5f);
    }
  EXPECT_EQ(lowerRight, 1);

  r->offsetLeft = 0.05f;
  r->Rebuild();
  EXPECT_EQ(std::count(r->built.uv2.begin(), r->built.uv2.end(), engine::Vector2{-1, 0}), 8);
  EXPECT_EQ(Count("o"), 8);
  EXPECT_EQ(Count("i"), 0);

  // A negative inset keeps the vertex shared but adds no proxies; strips are still cut back.
  r->offsetLeft = -0.05f;
  r->Rebuild();
  EXPECT_EQ(std::count(r->built.uv2.begin(), r->built.uv2.end(), engine::Vector2{-1, 0}), 7);
  EXPECT_EQ(Count("o"), 6);
  EXPECT_EQ(Count("i"), 0);
}

TEST_F(SlotRendererTest, ZeroStripSizeDropsThatSideAndItsCorners) {
  Sizes(0.1f);
  r->sizeTop = 0;
  r->Rebuild({{0, 0}, {1, 0}});
  auto pieces = Pieces();
  EXPECT_EQ(pieces["BB"], 0);  // a top strip would take BB
  EXPECT_EQ(pieces["BT"], 2);
  EXPECT_EQ(Count("o"), 2);  // only the two bottom corners
  EXPECT_EQ(pieces["oTL"] + pieces["oTR"], 2);
}

TEST_F(SlotRendererTest, InsetsPullTheOutlineIn) {
  r->offsetLeft = r->offsetRight = r->offsetTop = r->offsetBottom = 0.1f;
  r->Rebuild({{0, 0}, {1, 0}});
  float x0 = 9, x1 = -9, y0 = 9, y1 = -9;
  for (auto v : r->built.vertices)
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  EXPECT_NEAR(x0, 0.1f, 1e-5f);
  EXPECT_NEAR(x1, 1.9f, 1e-5f);
  EXPECT_NEAR(y0, 0.1f, 1e-5f);
  EXPECT_NEAR(y1, 0.9f, 1e-5f);
}

TEST_F(SlotRendererTest, RepeatedPositionLeavesTheMeshEmpty) {
  r->Rebuild({{0, 0}, {1, 0}, {0, 0}});
  EXPECT_TRUE(r->built.vertices.empty());
  EXPECT_TRUE(r->mesh->triangles.empty());
  r->Rebuild({});
  EXPECT_TRUE(r->built.vertices.empty());
}

TEST_F(SlotRendererTest, RectangleLookupsRejectTheWrongKindOfSide) {
  for (Side side : {Side::Right, Side::Top, Side::Left, Side::Bottom, Side::Null}) {
    EXPECT_THROW(r->OuterCornerRect(side), std::invalid_argument);
    EXPECT_THROW(r->InnerCornerRect(side), std::invalid_argument);
  }
  for (Side side : {Side::TopRight, Side::TopLeft, Side::BottomLeft, Side::BottomRight, Side::Null})
    EXPECT_THROW(r->BorderRect(side), std::invalid_argument);
  EXPECT_EQ(&r->OuterCornerRect(Side::TopRight), &r->oBR);
  EXPECT_EQ(&r->InnerCornerRect(Side::TopRight), &r->iTL);
}

}  // namespace

namespace {

using level_test::DesignText;

// A 4 x 3 board of resting chips with the session playing, for the decorations that follow cells.
class BoardDecorationTest : public play_test::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    if (HasFatalFailure()) return;
    Prepare(Read(DesignText(4, 3)));
    Play(PlayingMode::Wait);
  }
  static SlotHighlight* NewHighlight() {
    auto* made = Content::Emit<SlotHighlight>(static_cast<const SlotHighlight*>(nullptr));
    EXPECT_TRUE(made) << "no highlight template";
    return made;
  }
  // The effect copies the highlight has made so far (the template's own child not counted).
  static int Copies(const SlotHighlight* h) {
    int n = 0;
    for (engine::Transform* child : h->transform()->children())
      if (child->gameObject() != h->objFxHighLight.get()) ++n;
    return n;
  }
};

struct AutohideCase {
  bool autohide;
  bool shownAfterMove;
};

TEST_F(BoardDecorationTest, OutlineShowsTheCellsAndHidesAfterTheNextMoveWhenToldTo) {
  for (AutohideCase c : {AutohideCase{true, false}, AutohideCase{false, true}}) {
    SCOPED_TRACE(c.autohide ? "autohide" : "no autohide");
    SlotHighlight* h = NewHighlight();
    ASSERT_TRUE(h);
    ASSERT_TRUE(h->renderer.get());
    EXPECT_FALSE(h->IsShown());
    h->autohide = c.autohide;
    const std::vector<int2> cells{{0, 0}, {1, 0}, {1, 1}};
    h->StartCoroutine(h->Show(cells, false), "Show");
    EXPECT_TRUE(h->IsShown());
    EXPECT_EQ(h->renderer->slots, cells);
    EXPECT_GE(h->renderer->built.triangles.size(), 3u * 6u) << "at least the three cell squares";
    EXPECT_TRUE(h->listFxHl.empty());
    Seconds(1);
    EXPECT_TRUE(h->IsShown()) << "nothing hides it before a move";

    ASSERT_TRUE(SessionInfo::current->BurnMove());
    Seconds(1);
    EXPECT_EQ(h->IsShown(), c.shownAfterMove);
    if (!c.shownAfterMove) {
      EXPECT_TRUE(h->renderer->slots.empty());
      EXPECT_TRUE(h->renderer->built.vertices.empty());
    } else {
      EXPECT_EQ(h->renderer->slots, cells);
    }
    h->Kill();
  }
}

TEST_F(BoardDecorationTest, EffectsSitOnTheCellsAndAreReusedFromThePool) {
  SlotHighlight* h = NewHighlight();
  ASSERT_TRUE(h);
  auto shownAt = [&] {
    std::vector<int2> out;
    for (auto& ref : h->listFxHl) {
      engine::GameObject* fx = ref.get();
      EXPECT_TRUE(fx && fx->activeSelf());
      for (auto& [pos, slot] : Slot::all)
        if (slot->transform()->position() == fx->transform()->position()) out.push_back(pos);
    }
    return out;
  };
  auto show = [&](std::vector<int2> cells) { h->StartCoroutine(h->Show(std::move(cells), true), "Show"); };

  show({{0, 0}, {2, 1}, {3, 2}});
  EXPECT_EQ(shownAt(), (std::vector<int2>{{0, 0}, {2, 1}, {3, 2}}));
  EXPECT_FALSE(h->IsShown()) << "effects leave the outline state alone";
  EXPECT_TRUE(h->renderer->slots.empty());
  EXPECT_EQ(Copies(h), 3);

  show({{1, 1}});
  EXPECT_EQ(shownAt(), (std::vector<int2>{{1, 1}}));
  EXPECT_EQ(h->poolFxHl.size(), 2u);
  EXPECT_EQ(Copies(h), 3) << "the pooled copies are reused";

  // A position without a slot gets nothing; the rest are shown.
  show({{9, 9}, {0, 2}});
  EXPECT_EQ(shownAt(), (std::vector<int2>{{0, 2}}));

  show({});
  EXPECT_TRUE(h->listFxHl.empty());
  EXPECT_EQ(h->poolFxHl.size(), 3u);
  for (auto& ref : h->poolFxHl) EXPECT_FALSE(ref->activeSelf());

  show({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
  EXPECT_EQ(Copies(h), 4) << "only the fourth effect is a new copy";
  h->PoolListFxHl();
  EXPECT_TRUE(h->listFxHl.empty());
  EXPECT_EQ(h->poolFxHl.size(), 4u);
}

TEST_F(BoardDecorationTest, HideAndKillEndsTheHighlightOnceItIsHidden) {
  // Hidden already: only the kill.
  SlotHighlight* idle = NewHighlight();
  ASSERT_TRUE(idle);
  engine::Ref<SlotHighlight> idleRef = idle;
  idle->HideAndKill();
  EXPECT_FALSE(ILiveContent::Contains<SlotHighlight>([&](SlotHighlight* x) { return x == idleRef.get(); }));
  Frames(1);
  EXPECT_FALSE(idleRef.IsPresent());

  // Shown: the hide clip plays first, then the outline is emptied and the object goes.
  SlotHighlight* shown = NewHighlight();
  ASSERT_TRUE(shown);
  engine::Ref<SlotHighlight> shownRef = shown;
  shown->autohide = false;
  shown->StartCoroutine(shown->Show({{2, 2}, {3, 2}}, false), "Show");
  Seconds(1);
  shown->HideAndKill();
  Frames(2);
  ASSERT_TRUE(shownRef.IsPresent()) << "still playing its hide clip";
  EXPECT_TRUE(shown->IsShown());
  Seconds(1);
  EXPECT_FALSE(shownRef.IsPresent());
}

// ---- path pieces ----

struct PathCase {
  const char* name;
  std::vector<std::optional<int2>> prevs;  // previous cells (none: a missing one)
  int2 next;
  std::vector<std::string> shown;
  SlotPath::Direct direct;
};

TEST_F(BoardDecorationTest, APathPieceJoinsTheCellsItComesFromAndGoesTo) {
  auto* path = Content::GetItem<SlotPath>("SlotPath");
  ASSERT_TRUE(path);
  ASSERT_EQ(path->DirectObjs.size(), size_t(SlotPath::kDirectCount));
  Slot* centre = Slot::HasSlot(1, 1);
  path->AttachSlot(centre);
  EXPECT_EQ(path->transform()->parent(), centre->transform());
  EXPECT_EQ(path->transform()->localPosition, engine::Vector3::zero());

  using D = SlotPath::Direct;
  const int2 left{0, 1}, up{1, 2}, right{2, 1}, down{1, 0};
  const PathCase cases[] = {
      {"first cell heading up", {}, up, {"Up"}, D::Up},
      {"across from the left", {left}, right, {"LeftRight"}, D::LeftRight},
      {"turn from below to the left", {down}, left, {"DownLeft"}, D::DownLeft},
      {"turn from the right up", {right}, up, {"RightUp"}, D::RightUp},
      {"two paths meet", {left, up}, right, {"LeftRight", "UpRight"}, D::UpRight},
      {"missing previous cell", {std::nullopt}, down, {"Down"}, D::Down},
      // Errors: coming from and going to one side, or a cell that is no straight neighbour. The
      // pieces shown before the error in the same call stay.
      {"back the way it came", {right}, right, {}, D::Down},
      {"diagonal previous cell", {left, int2(2, 2)}, up, {"LeftUp"}, D::LeftUp},
      {"diagonal next cell", {left}, int2(0, 0), {}, D::LeftUp},
      {"first cell, next two cells away", {}, int2(3, 1), {}, D::LeftUp},
  };
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Slot*> prevs;
    for (const auto& p : c.prevs) prevs.push_back(p ? Slot::HasSlot(*p) : nullptr);
    path->DrawPath(centre, prevs, Slot::HasSlot(c.next));
    std::vector<std::string> shown;
    for (int i = 0; i < SlotPath::kDirectCount; ++i)
      if (path->DirectObjs[size_t(i)]->activeSelf()) shown.push_back(path->DirectObjs[size_t(i)]->name);
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> expected = c.shown;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(path->direct, c.direct);
  }
  path->Reset();
  for (auto& piece : path->DirectObjs) EXPECT_FALSE(piece->activeSelf());
}

TEST(SlotPathNames, OffsetsAndPieceNames) {
  EXPECT_EQ(SlotPath::int2ToString({0, 1}), "Up");
  EXPECT_EQ(SlotPath::int2ToString({1, 0}), "Right");
  EXPECT_EQ(SlotPath::int2ToString({0, -1}), "Down");
  EXPECT_EQ(SlotPath::int2ToString({-1, 0}), "Left");
  for (int2 other : {int2(0, 0), int2(1, 1), int2(0, 2), int2(-2, 0)}) EXPECT_EQ(SlotPath::int2ToString(other), "");
  EXPECT_EQ(SlotPath::ParseDirect("leftup"), SlotPath::Direct::LeftUp);
  EXPECT_EQ(SlotPath::ParseDirect("DOWNRIGHT"), SlotPath::Direct::DownRight);
  EXPECT_EQ(SlotPath::ParseDirect("Down"), SlotPath::Direct::Down);
  EXPECT_FALSE(SlotPath::ParseDirect("RightRight"));
  EXPECT_FALSE(SlotPath::ParseDirect("Righ"));
  EXPECT_FALSE(SlotPath::ParseDirect(""));
}

}  // namespace
