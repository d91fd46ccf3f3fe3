// The window's redraw gate in front of the recording backend, fed by the real frame drawer: a
// still scene is handed on once and then no more, any change on screen is handed on, and a
// screenshot or an invalidation always is.
#include <gtest/gtest.h>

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

}  // namespace
