// The colour-keyed obstacles in real levels: only a match of their colour next to them, or a
// direct hit, opens them; the colour-taking chip takes the colour of its first match.
#include <gtest/gtest.h>

#include "content/colorkeyed/ColorTransChip.h"
#include "content/colorkeyed/ColorWoodBox.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::ChipContent;
using content_test::ContentTest;
using content_test::PairsBeside;

constexpr int kRed = 0, kGreen = 1, kBlue = 2, kYellow = 3;

class ColorKey : public ContentTest {};

TEST_F(ColorKey, ARedBoxIgnoresABlueMatchAndOpensOnARedOne) {
  Start(PairsBeside(Block("ColorWoodBox", {{"color", kRed}}), kBlue, kRed));
  auto* box = At<ColorWoodBox>(1, 0);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->color(), ItemColor::Red);
  Tap(0, 0);  // blue
  EXPECT_EQ(At<ColorWoodBox>(1, 0), box);
  const int score = session().score;
  Tap(0, 0);  // red
  EXPECT_EQ(At<ColorWoodBox>(1, 0), nullptr);
  EXPECT_EQ(ShownAt(1, 0), std::vector<int>{500});
  EXPECT_EQ(session().score, score + 20 + 500);
}

TEST_F(ColorKey, ABombOpensAWrappedCandyOfAnyColorAndATapOnItMatchesNothing) {
  Start(PairsBeside(ChipContent("WrappedCandy", {{"color", kYellow}})));
  ASSERT_NE(At<WrappedCandy>(1, 0), nullptr);
  const int moves = session().GetMovesCount();
  ASSERT_TRUE(game->Tap({1, 0}));
  Frames(30);
  EXPECT_EQ(session().GetMovesCount(), moves) << "a tap on it starts no match";
  EXPECT_NE(At<WrappedCandy>(1, 0), nullptr);
  Tap(0, 0);  // red next to a yellow candy
  EXPECT_NE(At<WrappedCandy>(1, 0), nullptr);
  FireLineBomb(3, 0);
  EXPECT_EQ(At<WrappedCandy>(1, 0), nullptr);
}

TEST_F(ColorKey, AColorlessChipTakesTheGreenOfItsFirstMatchThenIgnoresYellow) {
  // Pairs of green, yellow and orange beside it; the lower green pair takes in the green above
  // the chip too.
  Start(PairsBeside(ChipContent("ColorTransChip"), kGreen, kYellow, 5));
  auto* chip = At<ColorTransChip>(1, 0);
  ASSERT_NE(chip, nullptr);
  EXPECT_EQ(chip->color(), ItemColor::Unknown);
  const int score = session().score;
  Tap(0, 0);  // green
  EXPECT_EQ(chip->color(), ItemColor::Green);
  EXPECT_EQ(ShownAt(1, 0), std::vector<int>{500});
  EXPECT_EQ(session().score, score + 30) << "three green chips (one from column 1); the 500 is only shown";
  Tap(0, 0);  // yellow
  EXPECT_EQ(At<ColorTransChip>(1, 0), chip);
  EXPECT_EQ(chip->color(), ItemColor::Green);
  FireLineBomb(3, 0);
  EXPECT_EQ(At<ColorTransChip>(1, 0), nullptr) << "a direct hit breaks it whatever its colour";
}

TEST_F(ColorKey, AColorlessChipHitByABombTakesAColorInPlay) {
  Start(PairsBeside(ChipContent("ColorTransChip")));
  auto* chip = At<ColorTransChip>(1, 0);
  ASSERT_NE(chip, nullptr);
  FireLineBomb(3, 0);
  ASSERT_EQ(At<ColorTransChip>(1, 0), chip);
  bool inPlay = false;
  for (const auto& [design, played] : session().colorMask) inPlay = inPlay || played == chip->color();
  EXPECT_TRUE(inPlay) << ToString(chip->color());
}

}  // namespace
