// The coffee cup in real levels: a match on one of its sides pours cocoa into every plain chip
// around it that the match did not take and costs it one layer (the last one destroys it, 500
// points); a second match during the pour is ignored; of two cups set off together the second
// waits for the first; a cup that goes in the middle of a pour takes its locks with it.
#include <gtest/gtest.h>

#include "board/contents/SimpleChip.h"
#include "content/spawners/CoffeeCup.h"
#include "engine/Log.h"
#include "engine/anim/Tween.h"
#include "rule/effects/Fx_BombBonus.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::ChipContent;
using content_test::ContentTest;
using content_test::Design;

// The cup at (1, 1); the pair (1 1) at (0, 0) and (0, 1) touches it straight and diagonally. The
// 0s out of the cup's reach keep a move on the board once its neighbours are cocoa.
const std::vector<std::string> kRows = {"23400", "1C500", "12300"};

class Cups : public ContentTest {
 protected:
  static int CacaoCount() { return Live<Cacao>(); }
};

TEST_F(Cups, ACupOfOneLayerPoursOnceIntoTheOtherNeighboursAndGoes) {
  Start(Design(kRows, {{'C', ChipContent("CoffeeCup", {{"layer", 1}})}}));
  ASSERT_NE(At<CoffeeCup>(1, 1), nullptr);
  const int before = session().score;
  Tap(0, 0);
  EXPECT_EQ(CacaoCount(), 6) << "every neighbour but the two of the match";
  EXPECT_EQ(Live<CoffeeCup>(), 0);
  EXPECT_EQ(session().score - before, 20 + 500);
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

TEST_F(Cups, ASecondMatchDuringThePourIsIgnored) {
  Start(Design(kRows, {{'C', ChipContent("CoffeeCup", {{"layer", 2}})}}));
  CoffeeCup* cup = At<CoffeeCup>(1, 1);
  bool injected = false;
  ASSERT_TRUE(TapWhile({0, 0}, [&] {
    if (injected || !cup->pouring()) return;
    injected = true;
    // A match of the plain chip on its right, announced while it pours.
    std::make_shared<HitContext>(std::vector<Slot*>{Slot::HasSlot(2, 1)}, HitReason::Matching);
  }));
  ASSERT_TRUE(injected);
  EXPECT_EQ(cup->layer(), 1) << "one layer for one pour";
  EXPECT_EQ(CacaoCount(), 6);
  EXPECT_FALSE(cup->pouring());
}

TEST_F(Cups, OfTwoCupsSetOffTogetherTheSecondWaitsForTheFirst) {
  // The 1s at (1, 0), (2, 0) and (2, 1) touch the cup at (1, 1) and the one at (3, 1).
  Start(Design({"2345200", "4C1C200", "3113400"}, {{'C', ChipContent("CoffeeCup", {{"layer", 2}})}}));
  const engine::Vector3 first = Slot::HasSlot(1, 1)->transform()->position();
  std::vector<engine::Ref<Fx_BombBonus>> seen;
  double start = -1, firstPours = -1, secondPours = -1;
  ASSERT_TRUE(TapWhile({2, 0}, [&] {
    if (start < 0) start = engine::Time::time;
    for (Fx_BombBonus* fx : ILiveContent::GetAll<Fx_BombBonus>()) {
      if (std::any_of(seen.begin(), seen.end(), [fx](auto& r) { return r.get() == fx; })) continue;
      seen.emplace_back(fx);
      const bool fromFirst = (fx->transform()->position() - first).magnitude() < 0.3f;
      double& when = fromFirst ? firstPours : secondPours;
      if (when < 0) when = engine::Time::time;
    }
  }));
  ASSERT_GE(firstPours, 0);
  ASSERT_GE(secondPours, 0);
  EXPECT_GE(secondPours - firstPours, 0.35) << "the second waited for the first cup's locks (or its budget)";
  ASSERT_EQ(Live<CoffeeCup>(), 2);
  for (CoffeeCup* cup : ILiveContent::GetAll<CoffeeCup>()) EXPECT_EQ(cup->layer(), 1) << "each poured once";
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

TEST_F(Cups, ACupThatGoesDuringAPourTakesItsLocksWithIt) {
  Start(Design(kRows, {{'C', ChipContent("CoffeeCup", {{"layer", 2}})}}));
  engine::Ref<CoffeeCup> cup = At<CoffeeCup>(1, 1);
  bool gone = false;
  const bool waited = TapWhile({0, 0}, [&] {
    if (gone || !cup.IsPresent() || !cup->pouring()) return;
    gone = true;
    cup->Hide();
  });
  ASSERT_TRUE(gone);
  EXPECT_TRUE(waited) << "nothing holds the board";
  EXPECT_TRUE(std::none_of(ISlotContent::gravityLockers.begin(), ISlotContent::gravityLockers.end(),
                           [](auto& r) { return dynamic_cast<Slot*>(r.get()) != nullptr; }));
}

TEST_F(Cups, APourThatNeverLandsDoesNotHangTheLevel) {
  Start(Design(kRows, {{'C', ChipContent("CoffeeCup", {{"layer", 2}})}}));
  CoffeeCup* cup = At<CoffeeCup>(1, 1);
  int gaveUp = 0;
  engine::Log::SetSink([&](engine::LogLevel, const std::string& line) {
    if (line.find("CoffeeCup: the pour: gave up") != std::string::npos) ++gaveUp;
  });
  // Every projectile is held in the air.
  const bool waited = TapWhile({0, 0}, [] {
    for (Fx_BombBonus* fx : ILiveContent::GetAll<Fx_BombBonus>()) engine::Tween::Kill(fx->transform());
  });
  engine::Log::SetSink(nullptr);
  EXPECT_TRUE(waited) << "the level waits for a tap again";
  EXPECT_EQ(gaveUp, 1);
  EXPECT_EQ(cup->layer(), 1) << "the cup still takes its self-hit";
  EXPECT_FALSE(cup->pouring());
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

}  // namespace
