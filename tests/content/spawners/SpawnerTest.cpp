// The token spawners and the oven in real levels: a match on a straight side fires them, a
// diagonal one does not, a bomb over their slot does; a barrel fired twice collects its one
// apple twice (1000 points, two announcements); the oven turns a plain chip into a baked cake.
#include <gtest/gtest.h>

#include "content/spawners/Spawner.h"
#include "content/spawners/Token.h"
#include "engine/Log.h"
#include "kit/values/ItemID.h"
#include "rule/effects/StrikeEffect.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::ContentTest;
using content_test::Design;

class Spawners : public ContentTest {
 protected:
  int Announced(const std::string& name) { return int(std::count(events.begin(), events.end(), "prepare " + name)); }
};

struct Touch {
  const char* what;
  std::vector<std::string> rows;  // the barrel B at (1, 0); the pair (1 1) is tapped at its first cell
  int2 tap;
  int apples;
};

class BarrelTouch : public Spawners, public ::testing::WithParamInterface<Touch> {};

TEST_P(BarrelTouch, OnlyAStraightNeighbourFiresIt) {
  Start(Design(GetParam().rows, {{'B', Block("ThungTao")}}));
  const int before = session().score;
  Tap(GetParam().tap.x, GetParam().tap.y);
  Frames(90);
  EXPECT_EQ(Announced("Apple"), GetParam().apples) << GetParam().what;
  EXPECT_EQ(session().score - before, 20 + 500 * GetParam().apples);
}

INSTANTIATE_TEST_SUITE_P(Spawners, BarrelTouch,
                         ::testing::Values(Touch{"above", {"2113", "3B42"}, {1, 1}, 1},
                                           Touch{"diagonal", {"2311", "3B42"}, {2, 1}, 0}),
                         [](const ::testing::TestParamInfo<Touch>& info) { return std::string(info.param.what); });

TEST_F(Spawners, ABarrelFiredTwiceCollectsItsAppleTwice) {
  Start(Design({"2313", "1B42"}, {{'B', Block("ThungTao")}}));
  Slot* barrel = Slot::HasSlot(1, 0);
  const int before = session().score;
  std::make_shared<HitContext>(barrel, HitReason::BombExplosion);
  std::make_shared<HitContext>(barrel, HitReason::BombExplosion);
  Frames(120);
  EXPECT_EQ(session().score - before, 1000);
  EXPECT_EQ(Announced("Apple"), 2);
  EXPECT_EQ(ILiveContent::Count<Apple>(), 1) << "one token, shown again for every spawn";
  EXPECT_EQ(At<ThungTao>(1, 0)->skeleton->GetCurrent(0)->name(), "idle") << "back to idle after \"anlan1\"";
}

TEST_F(Spawners, TheOvenTurnsAPlainChipIntoABakedCake) {
  Start(Design({"2313", "1O42"}, {{'O', Block("LoNuong")}}));
  auto cakes = [] {
    return ILiveContent::Count<ISlotContent>(
        [](ISlotContent* c) { return c->itemID == ItemID::BanhNuong && c->slot.IsPresent() && !c->destroying(); });
  };
  const int plain = ILiveContent::Count<ISlotContent>(
      [](ISlotContent* c) { return dynamic_cast<ICommonChip*>(c) && c->slot.IsPresent(); });
  Slot* oven = Slot::HasSlot(1, 0);
  std::make_shared<HitContext>(oven, HitReason::BombExplosion);
  Frames(120);
  EXPECT_EQ(cakes(), 1);
  EXPECT_EQ(ILiveContent::Count<ISlotContent>(
                [](ISlotContent* c) { return dynamic_cast<ICommonChip*>(c) && c->slot.IsPresent(); }),
            plain - 1)
      << "the cake took a plain chip's place";
  EXPECT_NE(At<LoNuong>(1, 0), nullptr) << "the oven stays";
}

TEST_F(Spawners, ACakeThatNeverArrivesDoesNotHoldTheOven) {
  Start(Design({"2313", "1O42"}, {{'O', Block("LoNuong")}}));
  int gaveUp = 0;
  engine::Log::SetSink([&](engine::LogLevel, const std::string& line) {
    if (line.find("LoNuong: the flying cake: gave up") != std::string::npos) ++gaveUp;
  });
  std::make_shared<HitContext>(Slot::HasSlot(1, 0), HitReason::BombExplosion);
  // The flying cake is stopped in the air for the next three seconds.
  for (int i = 0; i < 180; ++i) {
    for (StrikeEffect* fx : ILiveContent::GetAll<StrikeEffect>()) fx->StopCoroutine("Flight");
    Frames(1);
  }
  engine::Log::SetSink(nullptr);
  EXPECT_EQ(gaveUp, 1) << "the oven's wait for the cake ends once, after the flight time and its margin";
}

}  // namespace
