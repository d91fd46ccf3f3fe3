// Painted fences in real levels: painted by matches beside them, cycled by explosions, released
// by their reaction a row at a time once the paint has landed.
#include <gtest/gtest.h>

#include "content/fences/HangRao.h"
#include "rule/effects/StrikeEffect.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::Columns;
using content_test::ContentTest;
using content_test::Design;

const std::map<char, std::string> kFence = {{'F', Block("HangRao")}};

class FenceTest : public ContentTest {
 protected:
  // Whether each fence's paint had landed when it was destroyed.
  std::vector<bool> landedAtDestruction;
  void WatchDestruction() {
    Project::onSlotContentPrepareToDestroy.Add([this](ISlotContent* c) {
      if (auto* fence = dynamic_cast<HangRao*>(c)) landedAtDestruction.push_back(!fence->painting);
    });
  }
};

TEST_F(FenceTest, ARowGoesWhenAllItsFencesCarryOneColorAndTheirPaintHasLanded) {
  Start(Design(Columns({"54354", "F0034", "F0043", "F2200", "11335"}), kFence));
  auto* a = At<HangRao>(1, 0);
  auto* b = At<HangRao>(2, 0);
  auto* c = At<HangRao>(3, 0);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(a->moveDirection, Side::Left) << "a fence only on its right";
  EXPECT_EQ(b->moveDirection, Side::Top) << "between two fences";
  EXPECT_EQ(c->moveDirection, Side::Right) << "a fence only on its left";
  EXPECT_EQ(a->color(), ItemColor::Unknown);
  WatchDestruction();

  Tap(1, 1);  // the red square paints the two fences under it
  EXPECT_EQ(a->color(), ItemColor::Red);
  EXPECT_EQ(b->color(), ItemColor::Red);
  EXPECT_EQ(c->color(), ItemColor::Unknown);
  Tap(3, 1);  // blue on the third: red, red, blue stays
  EXPECT_EQ(c->color(), ItemColor::Blue);
  EXPECT_EQ(Live<HangRao>(), 3);
  EXPECT_FALSE(c->painting) << "the paint has landed";

  const int score = session().score;
  Tap(3, 1);  // red on the blue one completes the row
  EXPECT_EQ(Live<HangRao>(), 0);
  EXPECT_EQ(landedAtDestruction, (std::vector<bool>{true, true, true}));
  for (int x = 1; x <= 3; ++x) EXPECT_EQ(ShownAt(x, 0), std::vector<int>{500});
  EXPECT_EQ(session().score, score + 20 + 3 * 500);
}

TEST_F(FenceTest, ALoneFenceGoesInTheReactionOfTheTapThatPaintedItAndAVerticalPairIsTwoRows) {
  // Fences at (1, 0) and (1, 1); the red pair of column 0 touches only the upper one.
  Start(Design(Columns({"4004", "FF35", "3511"}), kFence));
  Tap(0, 1);
  EXPECT_EQ(At<HangRao>(1, 1), nullptr) << "a row of one, complete once painted";
  ASSERT_NE(At<HangRao>(1, 0), nullptr) << "the fence under it is a row of its own";
  EXPECT_EQ(At<HangRao>(1, 0)->color(), ItemColor::Unknown);
}

class FenceCycle : public ContentTest, public testing::WithParamInterface<int> {};

TEST_P(FenceCycle, ExplosionsCycleTheColorWithinTheLevelsColorsAndNeverBreakAFence) {
  const int colors = GetParam();
  // Two fences side by side; a column bomb over the left one only.
  std::string design = Design(Columns({"0101", "F1010", "F0101", "0011", "1100"}), kFence);
  design.replace(design.find("color=\"6\""), 9, "color=\"" + std::to_string(colors) + "\"");
  Start(design);
  auto* fence = At<HangRao>(1, 0);
  ASSERT_NE(fence, nullptr);
  ASSERT_EQ(int(fence->colorList.size()), std::min(colors, HangRao::kColors));
  ItemColor before = ItemColor::Unknown;
  for (int bomb = 0; bomb < 6; ++bomb) {
    SCOPED_TRACE("bomb " + std::to_string(bomb));
    FireLineBomb(1, 1, true);
    ASSERT_EQ(At<HangRao>(1, 0), fence) << "an explosion only repaints";
    const auto& list = fence->colorList;
    ASSERT_NE(std::find(list.begin(), list.end(), fence->color()), list.end()) << "a colour of the list";
    if (before != ItemColor::Unknown) {
      EXPECT_EQ(fence->color(), HangRao::NextColor(list, before));
    }
    before = fence->color();
  }
  EXPECT_EQ(HangRao::NextColor(fence->colorList, fence->colorList.back()), fence->colorList.front()) << "wraps";
}

INSTANTIATE_TEST_SUITE_P(Colors, FenceCycle, testing::Values(3, 6));

TEST_F(FenceTest, APaintThatNeverLandsDoesNotHoldTheReaction) {
  Start(Design(Columns({"0044", "F355", "3511"}), kFence));
  ASSERT_TRUE(game->Tap({0, 1}));
  bool killed = false;
  for (int i = 0; i < 30; ++i) {
    game->Step();
    for (StrikeEffect* fx : ILiveContent::GetAll<StrikeEffect>()) {
      fx->Kill();
      killed = true;
    }
    if (killed) break;
  }
  ASSERT_TRUE(killed) << "the paint never flew";
  ASSERT_TRUE(UntilWait());
  EXPECT_EQ(Live<HangRao>(), 0) << "released when the paint's time was up";
}

}  // namespace
