// The board camera framed in a field area that takes only part of the screen, as the level
// screen lays it out under its top panel: the board fits the area and sits in its middle, and
// follows the area when it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/design/LevelAssistant.h"
#include "board/design/LevelDesign.h"
#include "board/session/ControlAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/FieldArea.h"
#include "board/view/GameCamera.h"
#include "engine/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/AspectAnchors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Project.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

class FramedCamera : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    engine::PlayerPrefs::SetPath(morvi_test::TempDir("framed-camera") + "/prefs.db");
    SeedRandomStreams(5);
  }
  void TearDown() override {
    game.reset();
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }
  // Starts a 5 x 5 level with the field area between the given vertical anchors.
  void Start(float bottom, float top) { Start(tap_test::ThreeInARow(), std::pair{bottom, top}); }
  // Starts the design with the field area between the given vertical anchors, or where the level
  // screen's HUD puts it.
  void Start(const std::string& design, std::optional<std::pair<float, float>> anchors) {
    game = std::make_unique<GameSceneLevel>();
    ASSERT_TRUE(game->ok()) << game->errors.front();
    area = FieldArea::main();
    ASSERT_TRUE(area && area->rect.get());
    if (anchors) Anchor(anchors->first, anchors->second);
    ASSERT_TRUE(game->StartText(design, "test")) << game->errors.front();
    for (int i = 0; i < 1800 && !game->ReadyForTap(); ++i) game->Step();
    ASSERT_TRUE(game->ReadyForTap());
    cam = GameCamera::main.get();
    ASSERT_TRUE(cam && !cam->animate);
  }
  void Anchor(float bottom, float top) {
    area->rect->anchorMin = {0, bottom};
    area->rect->anchorMax = {1, top};
  }
  // The screen rectangle the board's cells cover.
  engine::Rect BoardOnScreen(int width = 5, int height = 5) const {
    const float s = Project::main()->slot_offset;
    const ControlAssistant* control = ControlAssistant::main();
    const engine::Vector2 low = control->WorldToScreen({0, 0});
    const engine::Vector2 high = control->WorldToScreen({float(width) * s, float(height) * s});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  std::unique_ptr<GameSceneLevel> game;
  FieldArea* area = nullptr;
  GameCamera* cam = nullptr;
};

struct FrameCase {
  float bottom, top;  // vertical anchors of the field area
};

TEST_F(FramedCamera, TheBoardSitsInTheMiddleOfTheFieldAreaAndFitsItsWidth) {
  for (FrameCase c : {FrameCase{0, 1}, FrameCase{0.02f, 0.7f}, FrameCase{0.3f, 0.9f}}) {
    SCOPED_TRACE(testing::Message() << c.bottom << " to " << c.top);
    Start(c.bottom, c.top);
    if (HasFatalFailure()) return;
    const engine::Rect frame = area->rect->GetScreenRect();
    const engine::Rect board = BoardOnScreen();
    EXPECT_NEAR(board.center().x, frame.center().x, 0.5f);
    EXPECT_NEAR(board.center().y, frame.center().y, 0.5f);
    // Nine columns and a margin across the area's width, or the loaded design's height 0.9 times
    // over half of the screen's height, or the board with a margin inside the area, whichever
    // needs the most room.
    const float s = Project::main()->slot_offset;
    const float column = board.width / 5;
    const int rows = LevelAssistant::main()->design->height();
    const float share = frame.height / float(engine::Screen::height);
    const float halfHeight =
        std::max({(4.5f * s + 0.25f) * frame.height / frame.width, rows * s * 0.9f * share, rows * s * 0.5f + 0.25f});
    EXPECT_NEAR(column, s * frame.height / (2 * halfHeight), 0.05f);
    EXPECT_GE(board.y, frame.y);
    EXPECT_LE(board.y + board.height, frame.y + frame.height);
    // The camera still sizes the whole screen: its half-height covers the screen at that scale.
    EXPECT_NEAR(cam->camSize.y * 2 * column / s, float(engine::Screen::height), 1.f);
    game.reset();
    GameSceneLevel::ResetWorld();
  }
}

// Every board the design limits allow (1 to 32 cells a side; the smallest that can be played has
// two) is framed whole in the level
// screen's field area, in every window shape: no column off the screen, no row under the HUD.
TEST_F(FramedCamera, EveryBoardSizeFitsTheFieldAreaInEveryWindowShape) {
  struct Window {
    int width, height;
  };
  struct Board {
    int width, height;
  };
  const int saved[2] = {engine::Screen::width, engine::Screen::height};
  struct Case {
    Window w;
    Board b;
  };
  std::vector<Case> cases;
  for (Window w : {Window{720, 1280}, Window{1280, 720}, Window{400, 1600}})
    for (Board b : {Board{1, 2}, Board{2, 1}, Board{5, 5}, Board{12, 12}, Board{32, 32}, Board{32, 3}, Board{3, 32},
                    Board{20, 9}})
      cases.push_back({w, b});
  cases.push_back({Window{1920, 600}, Board{32, 32}});
  cases.push_back({Window{800, 800}, Board{12, 12}});
  for (const auto& [w, b] : cases) {
    SCOPED_TRACE(testing::Message() << w.width << "x" << w.height << " window, " << b.width << "x" << b.height
                                    << " board");
    engine::Screen::width = w.width;
    engine::Screen::height = w.height;
    // One pair to tap at the lower left corner, so that the level waits for a tap.
    const auto color = [](int x, int y) { return x + y < 2 ? 0 : 1 + (x + 2 * y) % 4; };
    Start(tap_test::Design(b.width, b.height, color), std::nullopt);
    if (HasFatalFailure()) return;
    const engine::Rect frame = area->rect->GetScreenRect();
    const engine::Rect board = BoardOnScreen(b.width, b.height);
    EXPECT_GE(board.x, frame.x - 0.5f);
    EXPECT_LE(board.x + board.width, frame.x + frame.width + 0.5f);
    EXPECT_GE(board.y, frame.y - 0.5f);
    EXPECT_LE(board.y + board.height, frame.y + frame.height + 0.5f);
    EXPECT_GE(board.x, 0.f);
    EXPECT_LE(board.x + board.width, float(w.width));
    EXPECT_NEAR(board.center().x, frame.center().x, 0.5f);
    EXPECT_NEAR(board.center().y, frame.center().y, 0.5f);
    // Square cells: the board is not stretched to fit.
    EXPECT_NEAR(board.width / float(b.width), board.height / float(b.height), 0.05f);
    game.reset();
    GameSceneLevel::ResetWorld();
  }
  engine::Screen::width = saved[0];
  engine::Screen::height = saved[1];
}

TEST_F(FramedCamera, AChangedFieldAreaIsFollowedAtOnceWhileTheBoardIsInView) {
  Start(0, 1);
  ASSERT_FALSE(HasFatalFailure());
  Anchor(0.4f, 0.8f);
  game->Step();
  const engine::Rect frame = area->rect->GetScreenRect();
  EXPECT_NEAR(BoardOnScreen().center().y, frame.center().y, 0.5f);
  EXPECT_NEAR(cam->targetPosition.y, cam->transform()->position().y, 1e-5f);
  EXPECT_FLOAT_EQ(GameCamera::camera->orthographicSize, cam->targetSize);
}

// The area is laid out again only when something its place on the screen is worked out from has
// changed: each of those changes must still be followed on the next frame.
TEST_F(FramedCamera, EveryChangeToWhatPlacesTheAreaIsFollowedOnTheNextFrame) {
  struct Change {
    const char* what;
    std::function<void(FieldArea*)> apply;
  };
  const Change changes[] = {
      {"its size",
       [](FieldArea* a) {
         a->rect->sizeDelta = {-200, -300};
       }},
      {"its anchored position",
       [](FieldArea* a) {
         a->rect->anchoredPosition = {0, 120};
       }},
      {"its pivot",
       [](FieldArea* a) {
         a->rect->pivot = {0.5f, 0.f};
       }},
      {"its transform moved by hand",
       [](FieldArea* a) { a->transform()->localPosition = a->transform()->localPosition + engine::Vector3(0, 90, 0); }},
      {"the screen's height", [](FieldArea*) { engine::Screen::height += 240; }},
      {"the canvas scaling",
       [](FieldArea* a) {
         auto* canvas = a->transform()->parent()->gameObject()->GetComponent<engine::Canvas>();
         ASSERT_TRUE(canvas);
         canvas->matchWidthOrHeight = 1 - canvas->matchWidthOrHeight;
         canvas->referenceResolution.y += 400;
       }},
      {"a new parent rectangle",
       [](FieldArea* a) {
         engine::GameObject* holder = engine::GameObject::Create("Holder", a->transform()->parent());
         auto* r = holder->AddComponent<engine::UIRect>();
         r->anchorMin = {0, 0};
         r->anchorMax = {1, 0.5f};
         r->sizeDelta = {0, 0};
         a->transform()->SetParent(holder->transform(), false);
       }},
      {"anchors that follow the screen's shape",
       [](FieldArea* a) {
         auto* aspect = a->gameObject()->AddComponent<engine::AspectAnchors>();
         aspect->anchorMinWide = aspect->anchorMinTall = {0, 0.5f};
         aspect->anchorMaxWide = aspect->anchorMaxTall = {1, 0.9f};
       }},
  };
  const int screen[2] = {engine::Screen::width, engine::Screen::height};
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Start(0.1f, 0.8f);
    if (HasFatalFailure()) return;
    game->Step();
    const engine::Rect before = BoardOnScreen();
    c.apply(area);
    if (HasFatalFailure()) return;
    game->Step();
    const engine::Rect frame = area->rect->GetScreenRect();
    const engine::Rect board = BoardOnScreen();
    EXPECT_FALSE(board == before) << "the change does not move the area";
    EXPECT_NEAR(board.center().x, frame.center().x, 0.5f);
    EXPECT_NEAR(board.center().y, frame.center().y, 0.5f);
    game.reset();
    GameSceneLevel::ResetWorld();
    engine::Screen::width = screen[0];
    engine::Screen::height = screen[1];
  }
}

}  // namespace
