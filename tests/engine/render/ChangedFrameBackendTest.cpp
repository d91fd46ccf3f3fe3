// The window's redraw gate in front of the recording backend, fed by the real frame drawer: a
// still scene is handed on once and then no more, any change on screen is handed on, and a
// screenshot or an invalidation always is.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ChangedFrameBackend.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace {

class ChangedFrames : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::World::Get().SetDrawer(&system);
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<engine::Camera>();
    auto* go = engine::GameObject::Create("Piece");
    sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = "tile";
    sprite->size = {1, 1};
  }
  void TearDown() override {
    engine::World::Get().SetDrawer(nullptr);
    engine::World::Get().Clear();
    WorldTest::TearDown();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1.f / 60);
  }

  engine::HeadlessBackend window;
  engine::ChangedFrameBackend gate{window};
  engine::RenderSystem system{gate};
  engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(ChangedFrames, AStillSceneIsDrawnOnceAndEachChangeAgain) {
  Frames(10);
  EXPECT_EQ(window.framesDrawn(), 1);
  EXPECT_EQ(gate.framesSkipped(), 9);
  ASSERT_NE(window.FindSprite("tile"), nullptr);

  // A piece moves: that frame is drawn, then the scene is still again.
  sprite->transform()->localPosition = sprite->transform()->localPosition + engine::Vector3(0.5f, 0, 0);
  Frames(3);
  EXPECT_EQ(window.framesDrawn(), 2);
  // A colour change counts as much as a move; so does a piece going.
  sprite->color.a = 0.5f;
  Frames(1);
  EXPECT_EQ(window.framesDrawn(), 3);
  sprite->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(window.framesDrawn(), 4);
  EXPECT_EQ(window.FindSprite("tile"), nullptr);
}

TEST_F(ChangedFrames, AScreenshotOrAnInvalidationHandsOnAStillFrame) {
  Frames(2);
  ASSERT_EQ(window.framesDrawn(), 1);
  system.RequestScreenshot("/nonexistent/dir/shot.png");
  Frames(1);
  EXPECT_EQ(window.framesDrawn(), 2);
  EXPECT_NE(window.FindSprite("tile"), nullptr) << "the screenshot's frame holds the scene";
  gate.Invalidate();
  Frames(2);
  EXPECT_EQ(window.framesDrawn(), 3);
}

// A window that keeps its last picture, so that the gate may draw a frame in a region only.
struct KeepingWindow : engine::HeadlessBackend {
  std::vector<engine::Rect> regions;
  bool BeginFrameIn(engine::Color clear, int width, int height, engine::Rect region) override {
    regions.push_back(region);
    BeginFrame(clear, width, height);
    return true;
  }
};

engine::SpriteDraw Sprite(const char* name, engine::Rect at, float rotation = 0) {
  engine::SpriteDraw d;
  d.sprite = name;
  d.screen = at;
  d.rotation = rotation;
  return d;
}

engine::TextDraw Text(const char* text) {
  engine::TextDraw d;
  d.runs.push_back({text, engine::Color{1, 1, 1, 1}, 20});
  d.screen = {10, 10, 100, 30};
  return d;
}

// A frame of 400 x 800: a background, a button, a label; `change` alters it.
struct Scene {
  engine::SpriteDraw background = Sprite("back", {0, 0, 400, 800});
  engine::SpriteDraw button = Sprite("button", {100, 100, 50, 40});
  engine::TextDraw label = Text("Play");
  engine::SpriteDraw far = Sprite("far", {-500, 0, 10, 10});
  std::vector<engine::SpriteDraw> extra;
  int width = 400, height = 800;
  void Draw(engine::RenderBackend& to) const {
    to.BeginFrame({0, 0, 0, 1}, width, height);
    to.DrawSprite(background);
    to.DrawSprite(button);
    to.DrawText(label);
    to.DrawSprite(far);
    for (const auto& e : extra) to.DrawSprite(e);
    to.EndFrame();
  }
};

// Only sprites and meshes that changed are drawn again, in the region they covered before and
// cover now; anything else draws the frame whole, and a change off the screen draws nothing.
TEST(ChangedFrameRegions, OnlyTheRegionOfChangedSpritesIsDrawnAgain) {
  using engine::Rect;
  struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    std::optional<Rect> region;  // none: the frame is drawn whole
    bool drawn = true;
  };
  const Case cases[] = {
      {"the button moves", [](Scene& s) { s.button.screen.x = 120; }, Rect{98, 98, 74, 44}},
      {"the button fades", [](Scene& s) { s.button.tint.a = 0.5f; }, Rect{98, 98, 54, 44}},
      {"the button turns an eighth about its centre", [](Scene& s) { s.button.rotation = 45; },
       Rect{91, 86, 68, 68}},
      {"the label changes", [](Scene& s) { s.label.runs[0].text = "Stop"; }, std::nullopt},
      {"a sprite comes", [](Scene& s) { s.extra.push_back(Sprite("star", {0, 0, 10, 10})); }, std::nullopt},
      {"the window changes size", [](Scene& s) { s.width = 500; }, std::nullopt},
      {"most of the screen changes", [](Scene& s) { s.background.tint.r = 0.5f; }, std::nullopt},
      {"a sprite off the screen moves", [](Scene& s) { s.far.screen.x = -600; }, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeepingWindow window;
    engine::ChangedFrameBackend gate(window);
    Scene scene;
    scene.Draw(gate);
    scene.Draw(gate);
    ASSERT_EQ(window.framesDrawn(), 1);
    c.change(scene);
    scene.Draw(gate);
    if (!c.drawn) {
      EXPECT_EQ(window.framesDrawn(), 1);
      EXPECT_TRUE(window.regions.empty());
      continue;
    }
    EXPECT_EQ(window.framesDrawn(), 2);
    if (c.region) {
      ASSERT_EQ(window.regions.size(), 1u);
      EXPECT_EQ(window.regions[0], *c.region);
      EXPECT_EQ(gate.framesDrawnInRegion(), 1);
      EXPECT_EQ(gate.pixelsDrawn(), 400.0 * 800.0 + double(c.region->width * c.region->height));
    } else {
      EXPECT_TRUE(window.regions.empty());
      EXPECT_EQ(gate.pixelsDrawn(), 400.0 * 800.0 + double(scene.width) * 800.0);
    }
    // Every call of the frame is handed on (cut to the region by the window).
    EXPECT_NE(window.FindText(scene.label.runs[0].text), nullptr);
    // The same frame again is not drawn.
    scene.Draw(gate);
    EXPECT_EQ(window.framesDrawn(), 2);
  }

  // Off: every changed frame is drawn whole.
  KeepingWindow window;
  engine::ChangedFrameBackend gate(window);
  gate.SetRegions(false);
  Scene scene;
  scene.Draw(gate);
  scene.button.screen.x = 120;
  scene.Draw(gate);
  EXPECT_EQ(window.framesDrawn(), 2);
  EXPECT_TRUE(window.regions.empty());
}

}  // namespace
