// The camera framing and the touch routing of the level screen: a touch becomes a world point
// through the camera, then a slot; a touch over the UI is the UI's; a paused game takes no input.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/design/LevelAssistant.h"
#include "board/design/LevelDesign.h"
#include "board/session/ControlAssistant.h"
#include "board/session/ISlotChooser.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/view/GameCamera.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"
#include "kit/content/Project.h"
#include "kit/values/PlayRandom.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/FullScreenField.h"
#include "support/TestWorld.h"
#include "tests/rule/TapDesign.h"

namespace {

// These tests drive the whole level scene by touch and look at what comes out: a camera size, a
// slot, a spent move. Start loads a small design and steps the game until it accepts a tap; Tap
// then takes a slot position and the following frames carry the touch through the camera and the
// UI to the rule. The world, the screen size and the time scale are shared by the process, so
// SetUp and TearDown reset or restore them around each test.
class Control : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    GameSceneLevel::ResetWorld();
    // Preferences go to a temporary folder, so a run neither reads nor changes those of a real
    // player.
    engine::PlayerPrefs::SetPath(morvi_test::TempDir("control") + "/prefs.db");
    // A fixed seed gives each run the same random streams and so the same board.
    SeedRandomStreams(3);
    savedScreen = {engine::Screen::width, engine::Screen::height};
  }
  void TearDown() override {
    // The pause test sets this to 0. Restoring it here also covers a test that stopped early at a
    // failed ASSERT.
    engine::Time::timeScale = 1;
    engine::Screen::width = savedScreen[0];
    engine::Screen::height = savedScreen[1];
    // The scene goes before the world is reset, so it is taken down while its objects still exist.
    game.reset();
    GameSceneLevel::ResetWorld();
    WorldTest::TearDown();
  }
  void Start() {
    game = std::make_unique<GameSceneLevel>();
    ASSERT_TRUE(game->ok()) << game->errors.front();
    morvi_test::FieldOnWholeScreen();
    ASSERT_TRUE(game->StartText(tap_test::ThreeInARow(), "test")) << game->errors.front();
    // The limit makes a level that does not become ready fail at the ASSERT below instead of
    // hanging the run.
    for (int i = 0; i < 1800 && !game->ReadyForTap(); ++i) game->Step();
    ASSERT_TRUE(game->ReadyForTap());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Step();
  }
  // A full-screen UI panel that catches the pointer.
  static void CoverScreen() {
    auto* canvas = engine::GameObject::Create("Popup");
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    auto* panel = engine::GameObject::Create("Panel", canvas->transform());
    auto* rect = panel->AddComponent<engine::UIRect>();
    // Anchors from 0 to 1 with no extra size stretch the panel over its whole parent, whatever the
    // screen size.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    // The image is what the pointer hits; the rectangle alone would let the touch through.
    panel->AddComponent<engine::Image>();
  }

  std::unique_ptr<GameSceneLevel> game;
  std::array<int, 2> savedScreen{};
};

TEST_F(Control, TheCameraFitsNineColumnsOrTheBoardHeight) {
  Start();
  engine::Screen::width = 1080;
  engine::Screen::height = 1920;
  // With a slot one unit wide, the expected sizes can be read directly in slots.
  Project::main()->slot_offset = 1;
  auto design = std::make_shared<LevelDesign>();
  design->fieldSize = {9, 9};
  // Replaces the design of the running level. The camera reads the field size from it when asked,
  // so no restart is needed.
  LevelAssistant::main()->design = design;
  GameCamera* cam = GameCamera::main.get();
  ASSERT_NE(cam, nullptr);
  // (4.5 + 0.25) x 1920 / 1080 = 8.444 beats 9 x 0.9 = 8.1.
  EXPECT_NEAR(cam->GetTargetSize(), 8.4444f, 1e-3f);
  // Half of nine columns plus the margin: 4.5 + 0.25 = 4.75.
  EXPECT_NEAR(cam->camSize.x, 4.75f, 1e-4f);
  // Changes the design the assistant already holds. Twelve rows give 12 x 0.9 = 10.8, which now
  // beats the 8.444 wanted by the width.
  design->fieldSize = {9, 12};
  EXPECT_NEAR(cam->GetTargetSize(), 10.8f, 1e-4f) << "a tall board keeps 0.9 of its height";
}

TEST_F(Control, TheBoardSlidesIntoViewAndEveryTapLandsOnItsSlot) {
  Start();
  // The show slide has ended: the camera looks at the middle of the played area.
  GameCamera* cam = GameCamera::main.get();
  EXPECT_FALSE(cam->animate);
  const float s = Project::main()->slot_offset;
  // 2.5 slots from the origin is the middle of five.
  EXPECT_NEAR(cam->transform()->position().x, 2.5f * s, 1e-4f);
  EXPECT_NEAR(cam->transform()->position().y, 2.5f * s, 1e-4f);
  // Every slot's screen point comes back to that slot.
  ControlAssistant* control = ControlAssistant::main();
  for (const auto& [pos, ref] : Slot::all) {
    const engine::Vector2 screen = control->WorldToScreen(ref->transform()->position());
    // A point just inside the lower right corner, since a slot reaches 0.5 from its centre. For
    // slot (1, 1) it lies at 1.99 and 1.01 slots, so a small error in the conversion would land on
    // a neighbour.
    const engine::Vector2 edge =
        control->WorldToScreen(ref->transform()->position() + engine::Vector3(0.49f * s, -0.49f * s, 0));
    for (engine::Vector2 p : {screen, edge}) {
      const SlotHit hit = SlotHit::Raycast(control->ScreenToWorld(p));
      ASSERT_TRUE(hit) << pos.ToString();
      EXPECT_EQ(hit.slot->position, pos);
    }
  }
  EXPECT_FALSE(SlotHit::Raycast(control->ScreenToWorld({1, 1}))) << "a point off the board hits nothing";
}

TEST_F(Control, ATouchOverTheUIIsPassedAsSuchAndChangesNothing) {
  Start();
  CoverScreen();
  const int moves = game->session()->GetMovesCount();
  // True only says that the touch was sent. Whether it reached the board is seen from the moves
  // and matchDate afterwards.
  ASSERT_TRUE(game->Tap({1, 0}));
  Frames(30);
  EXPECT_EQ(game->session()->GetMovesCount(), moves);
  // Still 0: the rule has not noted a match either, which a check of the moves alone would not
  // show.
  EXPECT_EQ(game->rule()->matchDate, 0);
}

TEST_F(Control, ClickModeReportsTheTouchedSlotUnlessTheTouchIsOverTheUI) {
  Start();
  ControlAssistant* control = ControlAssistant::main();
  std::vector<int2> clicked;
  int touches = 0;
  // The click mode's chooser, noting the slots it is handed.
  struct Chooser : ISlotChooser {
    std::vector<int2>& clicked;
    explicit Chooser(std::vector<int2>& into) : clicked(into) {}
    // A call without a slot is noted as (-1, -1), so it can be told apart from no call at all.
    void OnSlotChosen(Slot* s) override { clicked.push_back(s ? s->position : int2(-1, -1)); }
  } chooser{clicked};
  // The test's chooser lives on the stack, so the former one is kept and put back before the
  // function ends.
  ISlotChooser* before = control->chooser;
  control->chooser = &chooser;
  control->onTouchScreen = [&] { ++touches; };
  control->ChangeMode(ControlMode::Click);
  const int moves = game->session()->GetMovesCount();
  ASSERT_TRUE(game->Tap({1, 0}));
  Frames(3);
  // Exactly one entry: the slot is reported once per touch, not once per frame.
  EXPECT_EQ(clicked, (std::vector<int2>{{1, 0}}));
  EXPECT_EQ(touches, 1);
  EXPECT_EQ(game->session()->GetMovesCount(), moves) << "in click mode the rule takes no tap";

  CoverScreen();
  ASSERT_TRUE(game->Tap({2, 2}));
  Frames(3);
  // Still only the entry from the first tap; (2, 2) under the panel was not reported.
  EXPECT_EQ(clicked.size(), 1u);
  control->ChangeMode(ControlMode::Regular);
  control->chooser = before;
}

// The tap made at time scale 0 must be dropped, not stored. After the pause the same slot is
// tapped again and exactly one move is spent in all, which also shows that input handling survived
// the pause.
TEST_F(Control, APausedGameTakesNoInputAndTheInputRoutineGoesOn) {
  Start();
  const int moves = game->session()->GetMovesCount();
  engine::Time::timeScale = 0;
  ASSERT_TRUE(game->Tap({1, 0}));
  Frames(10);
  EXPECT_EQ(game->session()->GetMovesCount(), moves);
  engine::Time::timeScale = 1;
  Frames(2);
  ASSERT_TRUE(game->Tap({1, 0}));
  Frames(3);
  EXPECT_EQ(game->session()->GetMovesCount(), moves - 1);
}

// The first shake adds its full 0.3, the second only half because one is running: 0.3 + 0.15 =
// 0.45. A bare camera is enough here, so no level is started.
TEST_F(Control, AShakeAddsTraumaAndHalfAsMuchWhileItRuns) {
  engine::GameObject* go = engine::GameObject::Create("Camera");
  go->AddComponent<engine::Camera>();
  auto* cam = go->AddComponent<GameCamera>();
  cam->Shake(0.3f);
  EXPECT_FLOAT_EQ(cam->_trauma, 0.3f);
  EXPECT_TRUE(cam->_isShaking);
  cam->Shake(0.3f);
  EXPECT_FLOAT_EQ(cam->_trauma, 0.45f);
  // Read before the first frame is stepped, while the shake has not yet moved the camera.
  const engine::Vector3 rest = go->transform()->localPosition;
  // At most 60 steps of 1/60 s, which is one second of game time.
  for (int i = 0; i < 60 && cam->_isShaking; ++i) engine::World::Get().Step(1.f / 60.f);
  EXPECT_FALSE(cam->_isShaking) << "the trauma wears off within a second";
  EXPECT_EQ(go->transform()->localPosition, rest) << "the camera goes back where it was";
}

}  // namespace
