// The gravity questions the rule asks every frame are answered from what each chip and generator
// carries (a kept count of falling flags, kinds found once); across a real level played with
// taps they must give what a scan of the live list with casts gives.
#include <gtest/gtest.h>

#include <optional>

#include "app/sim/LevelRun.h"
#include "board/contents/IChip.h"
#include "board/contents/IChipPhysic.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotGenerator.h"
#include "kit/content/ILiveContent.h"
#include "rule/scene/GameSceneLevel.h"
#include "support/GameSceneLevelFixture.h"
#include "tests/rule/TapDesign.h"

namespace {

bool ScannedFalling() {
  return ILiveContent::Contains<IChip>([](IChip* chip) { return bool(chip->falling); });
}
bool ScannedEmptyGenerator() {
  return ILiveContent::Contains<SlotGenerator>([](SlotGenerator* g) {
    Slot* own = g->slot.get();
    return own && g->slot.IsPresent() && !engine::IsPresent(own->chip()) && !own->block.IsPresent();
  });
}

class FallingCount : public morvi_test::GameSceneLevelTest {
 protected:
  FallingCount() : GameSceneLevelTest(4, "falling-count") {}
};

TEST_F(FallingCount, KeptAnswersMatchTheScanOnEveryFrameOfAPlayedLevel) {
  Start(tap_test::Design(7, 7, [](int x, int y) { return (x * 3 + y * 2) % 5; }));
  int frames = 0, falling = 0, empty = 0, taps = 0;
  for (int i = 0; i < 3000 && game->session()->GetMovesCount() > 0 && taps < 12; ++i) {
    if (game->ReadyForTap()) {
      const std::optional<int2> at = sim::ChooseTap(sim::Bot::greedy);
      ASSERT_TRUE(at && game->Tap(*at));
      ++taps;
    }
    game->Step();
    ++frames;
    const bool f = IChipPhysic::IsAnyChipFalling(), g = SlotGenerator::IsAnyGeneratorSlotEmpty();
    ASSERT_EQ(f, ScannedFalling()) << "frame " << frames;
    ASSERT_EQ(g, ScannedEmptyGenerator()) << "frame " << frames;
    falling += f;
    empty += g;
  }
  // The level really moved: chips fell and generators had holes to fill.
  EXPECT_GE(taps, 5);
  EXPECT_GT(falling, 0);
  EXPECT_GT(empty, 0);
}

}  // namespace
