// The panel clips that hold level starts: only the clips of live, enabled panels count.
#include <gtest/gtest.h>

#include "board/session/GameState.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/anim/Animation.h"
#include "flow/scenes/game/CPanel.h"
#include "support/TestWorld.h"

namespace {

// Checks the shared counter GameState::uiAnimation, which goes up when a panel's clip starts and
// down when it ends or its panel is disabled or destroyed. MakePanel wires a panel to its two
// clips, SetVisible starts a change, and Step moves the world on by sixtieths of a second. The
// counter is static and outlives a test, so SetUp resets it first.
class CPanelTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    CPanel::ResetCount();
  }
  CPanel* MakePanel(bool active) {
    auto* go = engine::GameObject::Create("Panel");
    auto* anim = go->AddComponent<engine::Animation>();
    anim->clips = {"PanelShow", "PanelHide"};
    anim->Awake();
    auto* panel = go->AddComponent<CPanel>();
    panel->show = "PanelShow";
    panel->hide = "PanelHide";
    panel->anim = anim;
    // Done last, once the clips and names are in place.
    go->SetActive(active);
    return panel;
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(1.f / 60.f);
  }
};

TEST_F(CPanelTest, AShowClipHoldsLevelStartsWhileItPlaysEvenWhenPaused) {
  CPanel* panel = MakePanel(false);
  panel->SetVisible(true, false);
  EXPECT_EQ(GameState::uiAnimation, 1);
  engine::Time::timeScale = 0;  // the clip runs on unscaled time
  Step(30);
  EXPECT_EQ(GameState::uiAnimation, 0);
  engine::Time::timeScale = 1;
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  panel->SetVisible(false, false);
  // The object is switched off by the end of the hide clip, within these 30 frames.
  Step(30);
  EXPECT_EQ(GameState::uiAnimation, 0);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(CPanelTest, APanelCutOffInTheMiddleOfAClipStopsCounting) {
  CPanel* disabled = MakePanel(false);
  CPanel* destroyed = MakePanel(false);
  disabled->SetVisible(true, false);
  destroyed->SetVisible(true, false);
  Step(2);
  EXPECT_EQ(GameState::uiAnimation, 2);
  disabled->gameObject()->SetActive(false);
  // Disabling lowers the count at once, from 2 to 1, without a step; the destroyed panel below is
  // given a frame first.
  EXPECT_EQ(GameState::uiAnimation, 1);
  engine::GameObject::Destroy(destroyed->gameObject());
  Step();
  EXPECT_EQ(GameState::uiAnimation, 0);
  // A new scene starts from nothing, whatever the old one left.
  CPanel* again = MakePanel(false);
  again->SetVisible(true, false);
  CPanel::ResetCount();
  EXPECT_EQ(GameState::uiAnimation, 0);
}

TEST_F(CPanelTest, AnImmediateChangeRunsNoClip) {
  CPanel* panel = MakePanel(false);
  // The second argument asks for an immediate change: the object switches within the call, so no
  // step is needed.
  panel->SetVisible(true, true);
  EXPECT_EQ(GameState::uiAnimation, 0);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  panel->SetVisible(false, true);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

}  // namespace
