// Layout groups, the virtualised list, a label's preferred height and anchors that follow the
// screen's shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/AspectAnchors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIRect.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Lays out rectangles under one canvas. Screen's size is static and a test may change it, so it is
// put to 540 x 960 both before and after a test; otherwise one test's shape would carry over into
// the next.
class UiLayoutTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Screen::width = 540;
    Screen::height = 960;
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    Screen::width = 540;
    Screen::height = 960;
    WorldTest::TearDown();
  }
  // A null parent means the canvas itself. Anchors and pivot keep the UIRect defaults, so a test
  // that wants others sets them afterwards.
  UIRect* Node(const std::string& name, Transform* parent, Vector2 size) {
    auto* r = GameObject::Create(name, parent ? parent : canvas->transform())->AddComponent<UIRect>();
    r->sizeDelta = size;
    return r;
  }
  // The rectangle's top-left corner in its parent's rectangle, measured from the parent's top-left.
  static Vector2 TopLeft(UIRect* r) {
    // ps and pp receive the parent's size and pivot. Local positions count upwards from that
    // pivot, so the result turns y round: in a box 1000 high with its pivot halfway, a top edge at
    // 480 lies 500 - 480 = 20 down.
    Vector2 ps, pp;
    UIRect::LayoutRectOf(r->transform()->parent(), ps, pp);
    const Vector3 p = r->transform()->localPosition;
    const Rect own = r->rect();
    return {p.x + own.x + pp.x * ps.x, (1 - pp.y) * ps.y - (p.y + own.y + own.height)};
  }
  Canvas* canvas = nullptr;
};

TEST_F(UiLayoutTest, VerticalGroupStacksFromTheTopAndSizesLabelsToTheirText) {
  UIRect* box = Node("Box", nullptr, {600, 1000});
  auto* group = box->gameObject()->AddComponent<VerticalLayoutGroup>();
  // 10 at either side and 20 at the top, which leaves 600 - 20 = 580 across and starts the first
  // child at 20.
  group->padding = {10, 10, 20, 0};
  group->spacing = 5;
  group->childForceExpand = true;
  group->childControlHeight = true;
  UIRect* a = Node("A", box->transform(), {100, 50});
  UIRect* b = Node("B", box->transform(), {100, 50});
  auto* text = b->gameObject()->AddComponent<Label>();
  text->fontSize = 40;
  text->text = "A long line of words that must wrap over several lines in a box this narrow";
  UIRect* hidden = Node("Hidden", box->transform(), {100, 70});
  hidden->gameObject()->SetActive(false);
  UIRect* c = Node("C", box->transform(), {100, 30});
  // The box needs its own size before the group can share it out. TopLeft reads the transforms, so
  // the children apply their new rectangles before anything is measured.
  box->LayoutChain();
  group->Arrange();
  for (auto* r : {a, b, c}) r->ApplyLayout();

  EXPECT_NEAR(TopLeft(a).y, 20, 1e-3);
  EXPECT_NEAR(a->size().x, 580, 1e-3);  // stretched across, less the padding
  // A keeps its height of 50, so B starts at 20 + 50 + 5.
  EXPECT_NEAR(TopLeft(b).y, 75, 1e-3);
  // Asked for after Arrange, because the wrapping depends on the width that the group gave B.
  const float height = text->preferredHeight();
  EXPECT_GT(height, 2 * 40);  // wrapped
  EXPECT_NEAR(b->size().y, height, 1e-3);
  EXPECT_NEAR(TopLeft(c).y, 75 + height + 5, 1e-3);  // the inactive child takes no room
}

TEST_F(UiLayoutTest, GridFillsRowsOfFixedCells) {
  UIRect* box = Node("Grid", nullptr, {700, 700});
  auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 100};
  grid->spacing = 10;
  grid->constraintCount = 3;
  std::vector<UIRect*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Node("Cell" + std::to_string(i), box->transform(), {1, 1}));
  // Five cells in rows of three make two rows, so the extent is 2 * 100 + 10 = 210. The cells were
  // made 1 x 1 to show that the grid sets their size.
  const float extent = grid->Arrange();
  for (auto* r : cells) r->ApplyLayout();
  // Third column: 2 * (200 + 10). The cell after it opens the second row, back at x 0 and 100 + 10
  // down.
  EXPECT_NEAR(TopLeft(cells[2]).x, 420, 1e-3);
  EXPECT_NEAR(TopLeft(cells[3]).x, 0, 1e-3);
  EXPECT_NEAR(TopLeft(cells[3]).y, 110, 1e-3);
  EXPECT_NEAR(cells[4]->size().x, 200, 1e-3);
  EXPECT_NEAR(extent, 210, 1e-3);
}

TEST_F(UiLayoutTest, LabelSpacingAndWidthChangeItsPreferredHeight) {
  auto* r = Node("Text", nullptr, {400, 50});
  auto* l = r->gameObject()->AddComponent<Label>();
  l->fontSize = 40;
  EXPECT_EQ(l->preferredHeight(), 0);
  l->text = "one";
  const float oneLine = l->preferredHeight();
  l->text = "one two three four five six seven eight nine ten";
  const float wrapped = l->preferredHeight();
  EXPECT_GT(wrapped, 2 * oneLine);
  // Wider gaps between characters make the same words break into more lines at the same width of
  // 400.
  l->characterSpacing = 40;
  EXPECT_GT(l->preferredHeight(), wrapped);
  l->text = "line\nbreak";
  l->characterSpacing = 0;
  EXPECT_NEAR(l->preferredHeight(), 2 * oneLine, 1e-3);
}

// A data source of cells whose heights differ; it counts the views it is asked for.
class Cells : public ScrollViewDataSource {
 public:
  // The cell is a pattern for the views and is kept inactive, so that it is not shown itself.
  explicit Cells(int n) : count(n) {
    cell = GameObject::Create("Cell");
    cell->AddComponent<UIRect>();
    cell->SetActive(false);
  }
  int GetNumberOfCells(ScrollView&) override { return count; }
  // Heights repeat 100, 200, 300 by index, so three neighbouring cells always add up to 600.
  float GetCellViewSize(ScrollView&, int i) override { return float(100 * (i % 3 + 1)); }
  GameObject* GetCellView(ScrollView& view, int i) override {
    ++asked;
    // The view decides whether this is a new copy of the pattern or one used before. The name is
    // therefore written again for the index it now stands for.
    GameObject* go = view.GetCellView(cell);
    go->name = "Cell" + std::to_string(i);
    return go;
  }
  int count;
  int asked = 0;
  GameObject* cell;
};

TEST_F(UiLayoutTest, ScrollViewBuildsOnlyTheCellsInViewAndReusesThem) {
  UIRect* r = Node("List", nullptr, {600, 450});
  auto* list = r->gameObject()->AddComponent<ScrollView>();
  Cells cells(60);
  list->Delegate = &cells;
  list->spacing = 10;
  list->ReloadData();
  // Heights 100, 200, 300, ... with 10 between: 0-100, 110-310, 320-620 reach into a view of 450.
  EXPECT_EQ(list->ActiveDataIndices(), (std::vector<int>{0, 1, 2}));
  // 60 cells are 20 rounds of 600, with 59 gaps between them: 12590.
  EXPECT_NEAR(list->ContentSize(), 20 * 600 + 59 * 10, 1e-3);
  auto* third = list->ActiveCell(2)->GetComponent<UIRect>();
  // Cell 2 starts at 100 + 10 + 200 + 10 = 320. Downwards is negative.
  EXPECT_NEAR(third->anchoredPosition.y, -320, 1e-3);
  EXPECT_NEAR(third->sizeDelta.y, 300, 1e-3);

  list->SetScrollPosition(630);  // cell 2 ends at 620, cell 3 starts at 630
  EXPECT_EQ(list->ActiveDataIndices().front(), 3);
  list->SetScrollPosition(640);
  EXPECT_EQ(list->ActiveDataIndices(), (std::vector<int>{3, 4, 5}));
  // Cells are placed against the top of the view, not of the content: cell 3 starts 10 above it,
  // hence +10.
  EXPECT_NEAR(list->ActiveCell(3)->GetComponent<UIRect>()->anchoredPosition.y, -(630 - 640), 1e-3);
  // Scrolling to the end and back builds no more views than ever were in view at once.
  list->SetScrollPosition(1e9);
  // A position past the end is held where the last cell meets the bottom of the view: 12590 - 450
  // = 12140.
  EXPECT_NEAR(list->scrollPosition(), list->ContentSize() - 450, 1e-3);
  list->SetScrollPosition(0);
  int views = 0;
  // rfind with position 0 matches just at the start of the name, so this counts the children whose
  // names begin with "Cell".
  for (Transform* t : list->content()->children()) views += t->gameObject()->name.rfind("Cell", 0) == 0;
  EXPECT_LE(views, 6);
}

TEST_F(UiLayoutTest, MeasuringViewportBuildsEveryCell) {
  UIRect* r = Node("List", nullptr, {600, 450});
  auto* list = r->gameObject()->AddComponent<ScrollView>();
  Cells cells(12);
  list->Delegate = &cells;
  // Larger than the content could be, so all 12 cells count as in view. Without the override the
  // rectangle's own height of 450 decides again, once the data is reloaded.
  list->viewportSizeOverride = 1e30f;
  list->ReloadData();
  EXPECT_EQ(list->ActiveDataIndices().size(), 12u);
  list->viewportSizeOverride.reset();
  list->ReloadData();
  EXPECT_EQ(list->ActiveDataIndices(), (std::vector<int>{0, 1, 2}));
}

TEST_F(UiLayoutTest, AnchorsFollowTheScreensShape) {
  UIRect* r = Node("Bar", nullptr, {300, 90});
  auto* aspect = r->gameObject()->AddComponent<AspectAnchors>();
  // Minimum and maximum anchors are equal in both settings, so the bar keeps its size and just
  // moves between the two.
  aspect->anchorMinWide = aspect->anchorMaxWide = {0, 1};
  aspect->positionWide = {200, -90};
  aspect->anchorMinTall = aspect->anchorMaxTall = {0, 0.96f};
  aspect->positionTall = {200, -120};
  Screen::width = 1080;
  Screen::height = 1920;
  r->ApplyLayout();
  EXPECT_NEAR(r->anchorMin.y, 1, 1e-4);
  EXPECT_NEAR(r->anchoredPosition.y, -90, 1e-4);
  Screen::width = 1080;
  Screen::height = 2340;  // 9:19.5
  r->ApplyLayout();
  EXPECT_NEAR(r->anchorMin.y, 0.96f, 1e-4);
  EXPECT_NEAR(r->anchoredPosition.y, -120, 1e-4);
  // The argument is width over height. 1080 x 1920 (0.5625) already gets the wide settings, and
  // the still wider 0.75 stays at 0 instead of going below it.
  EXPECT_NEAR(AspectAnchors::Tallness(0.75f), 0, 1e-6);  // a tablet is as wide as it gets
}

}  // namespace
