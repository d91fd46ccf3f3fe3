// The flower of two lightning bombs in the shipped level scene: tapping two touching lightning
// bombs shows the flower effect from the scene's pools, and the bombs' mix comes only once the
// flower has gone, however long it lasts.
#include <gtest/gtest.h>

#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "kit/content/Content.h"
#include "kit/content/ILiveContent.h"
#include "kit/pool/Fx_Particle.h"
#include "kit/pool/PoolManager.h"
#include "rule/bombs/ColoredNodeBomb.h"
#include "rule/bombs/IChipMix.h"
#include "support/GameSceneLevelFixture.h"
#include "tests/rule/TapDesign.h"

namespace {

class FlowerEffect : public morvi_test::GameSceneLevelTest {
 protected:
  FlowerEffect() : GameSceneLevelTest(9, "flower") {}
};

TEST_F(FlowerEffect, TwoTouchingLightningBombsShowTheFlowerAndTheirMixWaitsForIt) {
  Start(tap_test::ThreeInARow());
  for (int i = 0; i < 1800 && !game->ReadyForTap(); ++i) game->Step();
  ASSERT_TRUE(game->ReadyForTap());
  ASSERT_TRUE(PoolManager::HasMain());
  Fx_Particle* flowerTemplate = PoolManager::main()->fx_2Hoa.get();
  ASSERT_NE(flowerTemplate, nullptr) << "the scene's pools have no flower effect";

  auto* lightning = Content::GetTemplate<ColoredNodeBomb>("LightningBomb");
  ASSERT_NE(lightning, nullptr);
  for (int x : {3, 4}) FieldAssistant::main()->Add(lightning, Slot::HasSlot(x, 3), ItemColor::Red, false);
  ASSERT_TRUE(game->Tap({3, 3}));

  // Frame by frame: when the flower shows and goes, and when the mix is first alive.
  long flowerShown = -1, flowerGone = -1, mixMade = -1;
  for (int i = 0; i < 1200 && (flowerGone < 0 || mixMade < 0); ++i) {
    game->Step();
    bool flower = false;
    if (engine::Transform* group = PoolManager::main()->tfParentFx2Hoa.get())
      for (engine::Transform* fx : group->children()) flower = flower || fx->gameObject()->activeSelf();
    if (flower && flowerShown < 0) flowerShown = game->frames;
    if (!flower && flowerShown >= 0 && flowerGone < 0) flowerGone = game->frames;
    if (mixMade < 0 && !ILiveContent::GetAll<IChipMix>().empty()) mixMade = game->frames;
  }
  ASSERT_GE(flowerShown, 0) << "no flower effect showed";
  ASSERT_GE(flowerGone, 0) << "the flower effect never went";
  ASSERT_GE(mixMade, 0) << "the bombs never mixed";
  // The flower outlasts the half-second pull, and the mix waits for it.
  EXPECT_GT(float(flowerGone - flowerShown) * GameSceneLevel::kFrameTime, 0.5f);
  EXPECT_GE(mixMade, flowerGone);
}

}  // namespace
