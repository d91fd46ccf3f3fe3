// The covers in real levels: a cloud takes its slot's hits and matches next to it, dirt only its
// slot's hits, a web pins its chip; and a covered chip in a matched group strikes no neighbour.
#include <gtest/gtest.h>

#include "content/covers/Cloud.h"
#include "content/covers/SpiderThread.h"
#include "content/obstacles/GocCay.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::Chip;
using content_test::ContentTest;
using content_test::Design;
using content_test::Modifier;
using content_test::PairsBeside;

class Cover : public ContentTest {};

TEST_F(Cover, ABombLeavesTheChipAndTwoLayersThenTwoMatchesNextToTheCloudFreeTheChip) {
  Start(PairsBeside(Modifier("Cloud", {{"layer", 3}}) + Chip(4)));
  Cloud* cloud = At<Cloud>(1, 0);
  ASSERT_NE(cloud, nullptr);
  const engine::Ref<IChip> chip = At<IChip>(1, 0);
  ASSERT_TRUE(chip);
  FireLineBomb(1, 1, true);  // down column 1: the wave hits the cloud's slot
  EXPECT_EQ(cloud->layer(), 2);
  EXPECT_EQ(At<IChip>(1, 0), chip.get()) << "the chip under the cloud is spared";
  Tap(0, 0);
  EXPECT_EQ(cloud->layer(), 1);
  const int score = session().score;
  Tap(0, 0);
  EXPECT_EQ(At<Cloud>(1, 0), nullptr);
  EXPECT_EQ(session().score, score + 20 + 500);
  EXPECT_EQ(At<IChip>(1, 0), chip.get()) << "the chip is free, and still there";
}

TEST_F(Cover, DirtIsNotTouchedByMatchesNextToIt) {
  Start(PairsBeside(Modifier("Dirt", {{"layer", 2}}) + Chip(3)));
  Tap(0, 0);
  ASSERT_NE(At<Dirt>(1, 0), nullptr);
  EXPECT_EQ(At<Dirt>(1, 0)->layer(), 2);
}

TEST_F(Cover, AWebbedChipNeitherFallsNorJoinsAGroupAndFallsOnceTheWebIsGone) {
  // A web over the 4 at (1, 2), above an empty slot; a pair of 4s on its left, a 4 on its right.
  Start(Design({"4212", "4W43", "0_03", "1213"}, {{'W', Modifier("SpiderThread", {{"layer", 1}}) + Chip(4)}}));
  const engine::Ref<IChip> pinned = At<IChip>(1, 2);
  const engine::Ref<IChip> right = At<IChip>(2, 2);
  ASSERT_TRUE(pinned);
  Frames(60);
  EXPECT_EQ(At<IChip>(1, 2), pinned.get()) << "it does not fall into the empty slot";
  const int moves = session().GetMovesCount();
  ASSERT_TRUE(game->Tap({1, 2}));
  Frames(30);
  EXPECT_EQ(session().GetMovesCount(), moves) << "a tap on a webbed slot does nothing";

  Tap(0, 2);  // the pair on its left: the group stops at the web, the match next to it breaks it
  EXPECT_EQ(Live<SpiderThread>(), 0);
  EXPECT_TRUE(right.IsPresent() && !right->destroying()) << "the group did not reach through the web";
  ASSERT_TRUE(pinned.IsPresent());
  EXPECT_EQ(pinned->slot.get(), Slot::HasSlot(1, 1)) << "free, it fell";
}

TEST_F(Cover, ACoveredChipInTheGroupStrikesNoNeighbour) {
  // 0 0 0 along the bottom row under a stump at (1, 1); the middle 0 lies under a cloud, so the
  // group the stump hears is (0, 0) and (2, 0), both diagonal to it.
  Start(Design({"1212134", "2S21234", "0C01234"},
               {{'S', Block("GocCay", {{"layer", 2}})}, {'C', Modifier("Cloud", {{"layer", 3}}) + Chip(0)}}));
  Tap(0, 0);
  ASSERT_NE(At<GocCay>(1, 1), nullptr);
  EXPECT_EQ(At<GocCay>(1, 1)->layer(), 2);
  ASSERT_NE(At<Cloud>(1, 0), nullptr);
  EXPECT_EQ(At<Cloud>(1, 0)->layer(), 1)
      << "two layers: one as the match next to it is heard, one as the match hits its slot";
}

}  // namespace
