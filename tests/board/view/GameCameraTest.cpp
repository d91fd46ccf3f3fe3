// The board camera framed in a field area that takes only part of the screen, as the level
// screen lays it out under its top panel: the board fits the area and sits in its middle, and
// follows the area when it changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "rule/scene/LevelScene.h"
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
#include "engine/ui/UIRect.h"
#include "kit/content/Project.h"
#include "kit/values/PlayRandom.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

class FramedCamera : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    LevelScene::ResetWorld();
    engine::PlayerPrefs::SetPath(morvi_test::TempDir("framed-camera") + "/prefs.db");
    SeedRandomStreams(5);
  }
  void TearDown() override {
    harness.reset();
    LevelScene::ResetWorld();
    WorldTest::TearDown();
  }
  // Starts a 5 x 5 level with the field area between the given vertical anchors.
  void Start(float bottom, float top) {
    harness = std::make_unique<LevelScene>();
    ASSERT_TRUE(harness->ok()) << harness->errors.front();
    area = FieldArea::main();
    ASSERT_TRUE(area && area->rect.get());
    Anchor(bottom, top);
    ASSERT_TRUE(harness->StartText(tap_test::ThreeInARow(), "test")) << harness->errors.front();
    for (int i = 0; i < 1800 && !harness->ReadyForTap(); ++i) harness->Step();
    ASSERT_TRUE(harness->ReadyForTap());
    cam = GameCamera::main.get();
    ASSERT_TRUE(cam && !cam->animate);
  }
  void Anchor(float bottom, float top) {
    area->rect->anchorMin = {0, bottom};
    area->rect->anchorMax = {1, top};
  }
  // The screen rectangle the board's cells cover.
  engine::Rect BoardOnScreen() const {
    const float s = Project::main()->slot_offset;
    const ControlAssistant* control = ControlAssistant::main();
    const engine::Vector2 low = control->WorldToScreen({0, 0});
    const engine::Vector2 high = control->WorldToScreen({5 * s, 5 * s});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
  }

  std::unique_ptr<LevelScene> harness;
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
    harness.reset();
    LevelScene::ResetWorld();
  }
}

TEST_F(FramedCamera, AChangedFieldAreaIsFollowedAtOnceWhileTheBoardIsInView) {
  Start(0, 1);
  ASSERT_FALSE(HasFatalFailure());
  Anchor(0.4f, 0.8f);
  harness->Step();
  const engine::Rect frame = area->rect->GetScreenRect();
  EXPECT_NEAR(BoardOnScreen().center().y, frame.center().y, 0.5f);
  EXPECT_NEAR(cam->targetPosition.y, cam->transform()->position().y, 1e-5f);
  EXPECT_FLOAT_EQ(GameCamera::camera->orthographicSize, cam->targetSize);
}

}  // namespace
