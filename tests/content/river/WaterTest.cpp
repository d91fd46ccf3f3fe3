// Water in real levels: after a spent move its chips shrink away and leave without points or
// destroyed events, the slots fill again, and it drains before any other reaction; a wave effect
// that never ends does not hang the level.
#include <gtest/gtest.h>

#include "content/river/River.h"
#include "content/river/Water.h"
#include "engine/Log.h"
#include "rule/effects/IEffect.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Chip;
using content_test::ContentTest;
using content_test::Design;
using content_test::Modifier;

// Water under (1, 0) and (2, 0); a pair (1 1) in column 0 to tap.
const std::vector<std::string> kRows = {"1023", "1xy3"};

class Waters : public ContentTest {
 protected:
  // The points of one tap on (0, 0), with or without the water.
  int PointsOfTap(bool water) {
    const std::string w = water ? Modifier("Water") : "";
    Start(Design(kRows, {{'x', w + Chip(4)}, {'y', w + Chip(5)}}));
    const int before = session().score;
    Tap(0, 0);
    return session().score - before;
  }
};

TEST_F(Waters, DrainItsChipsWithoutPointsOrEventsAndTheSlotsFillAgain) {
  const int dry = PointsOfTap(false);
  Start(Design(kRows, {{'x', Modifier("Water") + Chip(4)}, {'y', Modifier("Water") + Chip(5)}}));
  engine::Ref<IChip> drained[] = {Slot::HasSlot(1, 0)->chip(), Slot::HasSlot(2, 0)->chip()};
  engine::Ref<IChip> above[] = {Slot::HasSlot(1, 1)->chip(), Slot::HasSlot(2, 1)->chip()};
  int destroyedEvents = 0;
  Project::onSlotContentDestroyed.Add([&](ISlotContent*) { ++destroyedEvents; });
  const int before = session().score;

  Tap(0, 0);
  EXPECT_EQ(session().score - before, dry) << "the drained chips add nothing";
  EXPECT_EQ(destroyedEvents, 2) << "only the tapped pair raises destroyed events";
  for (auto& chip : drained)
    EXPECT_TRUE(!chip.IsPresent() || !chip->gameObject()->activeInHierarchy()) << "drained chips are off the board";
  EXPECT_EQ(Slot::HasSlot(1, 0)->chip(), above[0].get()) << "the chip above fell into the water slot";
  EXPECT_EQ(Slot::HasSlot(2, 0)->chip(), above[1].get());
  EXPECT_EQ(above[0]->transform()->localScale, engine::Vector3::one());
}

TEST_F(Waters, DrainBeforeTheRiverTurns) {
  // A river loop whose top-left cell (1, 2) is also water: the water drains that cell first, so
  // the loop is no longer loaded and does not turn.
  auto river = [](int direction) { return Modifier("River", {{"direction", direction}}); };
  Start(Design({"1cd1", "1ab1", "2233"}, {{'a', river(0) + Chip(4)},
                                          {'b', river(2) + Chip(5)},
                                          {'c', Modifier("Water") + river(6) + Chip(3)},
                                          {'d', river(4) + Chip(0)}}));
  IChip* a = Slot::HasSlot(1, 1)->chip();
  IChip* b = Slot::HasSlot(2, 1)->chip();
  IChip* d = Slot::HasSlot(2, 2)->chip();
  Tap(0, 1);
  EXPECT_EQ(Slot::HasSlot(1, 2)->chip(), nullptr) << "drained";
  EXPECT_EQ(Slot::HasSlot(1, 1)->chip(), a);
  EXPECT_EQ(Slot::HasSlot(2, 1)->chip(), b);
  EXPECT_EQ(Slot::HasSlot(2, 2)->chip(), d);
}

TEST_F(Waters, AWaveThatNeverEndsDoesNotHangTheLevel) {
  Start(Design(kRows, {{'x', Modifier("Water") + Chip(4)}, {'y', Chip(5)}}));
  std::vector<std::string> warnings;
  engine::Log::SetSink([&](engine::LogLevel, const std::string& line) { warnings.push_back(line); });
  // Every frame the wave is kept from ending.
  const bool waited = TapWhile({0, 0}, [] {
    for (IEffect* e : ILiveContent::GetAll<IEffect>())
      if (e->gameObject()->name == "WaterWave") e->StopAllCoroutines();
  });
  engine::Log::SetSink(nullptr);
  EXPECT_TRUE(waited) << "the level waits for a tap again";
  EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& l) {
                            return l.find("WaterReaction: the wave effect: gave up waiting") != std::string::npos;
                          }),
            1);
}

}  // namespace
