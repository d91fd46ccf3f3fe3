// The kit's contents in real levels: lock block, pearl, sandwich, life buoy with the flood goal,
// gummy bear with its goal, undead blocker.
#include <gtest/gtest.h>

#include "board/goals/FloodGoal.h"
#include "board/goals/TargetCounter.h"
#include "content/kit/GummyBear.h"
#include "content/kit/LifeBuoyChip.h"
#include "content/kit/LockBlock.h"
#include "content/kit/Pearl.h"
#include "content/kit/Sandwich.h"
#include "content/kit/UndeadBlocker.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::Chip;
using content_test::ChipContent;
using content_test::ContentTest;
using content_test::Design;
using content_test::Modifier;
using content_test::Record;
using content_test::WithBig;

using KitTest = ContentTest;

TEST_F(KitTest, ALockBlockTakesOnlyHitsOfItsOwnSlotAndLeavesItsChipWhenItOpens) {
  // The red lock over a red chip at (1, 0); a green pair above it, a red chip beside it.
  Start(Design({"0453", "3245", "2124", "5135", "0L23"},
               {{'L', Block("LockBlock", {{"layer", 2}, {"color", 0}}) + Chip(0)}}));
  auto* lock = At<LockBlock>(1, 0);
  ASSERT_NE(lock, nullptr);
  const engine::Ref<IChip> held = Slot::HasSlot(1, 0)->chip();
  ASSERT_TRUE(held.IsPresent());
  EXPECT_EQ(lock->color(), ItemColor::Red);

  Tap(1, 1);  // the green pair touches the lock: nothing happens to it
  EXPECT_EQ(lock->layer(), 2);
  EXPECT_TRUE(ShownAt(1, 0).empty());

  Tap(0, 0);  // the red chip and the red lock make a group: the lock takes the hit
  EXPECT_EQ(lock->layer(), 1);
  EXPECT_EQ(Slot::HasSlot(1, 0)->chip(), held.get()) << "the held chip is never hit";

  const int score = session().score;
  FireLineBomb(3, 0);
  EXPECT_EQ(Live<LockBlock>(), 0) << "the wave takes the last layer";
  EXPECT_EQ(Slot::HasSlot(1, 0)->chip(), held.get()) << "the chip it held stays";
  EXPECT_FALSE(Slot::HasSlot(1, 0)->block.IsPresent());
  EXPECT_GE(session().score, score + 1);
}

class PearlTest : public ContentTest, public testing::WithParamInterface<int> {};

TEST_P(PearlTest, APearlJoinsAGroupOfAnyColor) {
  const int c = GetParam();
  const char ch = char('0' + c);
  // The pearl at (1, 0) touches only the pair of column 0; columns 3 and 4 keep moves.
  Start(Design({std::string("4  33"), std::string(1, ch) + "  12", std::string(1, ch) + "P 12"},
               {{'P', ChipContent("Pearl")}}));
  ASSERT_NE(At<Pearl>(1, 0), nullptr);
  EXPECT_EQ(At<Pearl>(1, 0)->color(), ItemColor::Universal);
  const int score = session().score;
  Tap(0, 0);
  EXPECT_EQ(Live<Pearl>(), 0) << "taken with the group";
  EXPECT_EQ(session().score, score + 20 + 1) << "two chips and the pearl's point";
}

INSTANTIATE_TEST_SUITE_P(Colors, PearlTest, testing::Values(0, 2, 5));

TEST_F(KitTest, ASandwichIsHitByAMatchNextToItWhateverTheTouchingSlotHolds) {
  // Only the pearl of the red group touches the sandwich; the plain trigger would not fire.
  Start(Design({"0  33", "0P 12", "4S 12"}, {{'P', ChipContent("Pearl")}, {'S', Block("Sandwich", {{"layer", 2}})}}));
  auto* sandwich = At<Sandwich>(1, 0);
  ASSERT_NE(sandwich, nullptr);
  ASSERT_EQ(sandwich->GetLayerCount(), 4);
  Tap(0, 1);
  EXPECT_EQ(sandwich->layer(), 1);
  EXPECT_EQ(ShownAt(1, 0), std::vector<int>{1});
  ASSERT_TRUE(sandwich->layerObjects[1]->activeSelf());

  FireLineBomb(3, 0);
  EXPECT_EQ(Live<Sandwich>(), 0) << "a direct hit takes the last layer";
  EXPECT_EQ(ShownAt(1, 0), std::vector<int>{3});
}

TEST_F(KitTest, LifeBuoysRaiseTheFloodAndNewOnesTakeALevelColor) {
  const std::string goal = R"(<goal type="FloodGoal"><param name="count" value="0" color="100" /></goal>)";
  Start(Design({"1212", "2312", "BB43"}, {{'B', ChipContent("LifeBuoyChip", {{"color", 0}})}}, goal));
  auto* flood = ILiveContent::GetAll<FloodGoal>().front();
  ASSERT_EQ(At<LifeBuoyChip>(0, 0)->color(), ItemColor::Red);
  EXPECT_TRUE(At<LifeBuoyChip>(0, 0)->IsCompatibleWithGoal(flood));
  Tap(0, 0);
  EXPECT_EQ(flood->count, 2) << "one row per buoy";
  // None is left in the window, so the flood's reaction brings two more, of the level's colours.
  const auto buoys = ILiveContent::GetAll<LifeBuoyChip>();
  ASSERT_EQ(buoys.size(), 2u);
  for (LifeBuoyChip* b : buoys) EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(b->color()));
}

class GummyBearTest : public ContentTest, public testing::WithParamInterface<bool> {};

TEST_P(GummyBearTest, AMatchThroughItsCellsFreesItUnlessACellIsCovered) {
  const bool covered = GetParam();
  const std::string goals = R"(<goal type="StarsGoal" /><goal type="GummyBearGoal" />)";
  // The bear lies under (0, 0) to (1, 1); the red pair (0, 0), (0, 1) is matched through it.
  const std::string cover = covered ? Modifier("Dirt", {{"layer", 1}}) + Chip(3) : Chip(3);
  Start(WithBig(Design({"4512", "0C45", "0312"}, {{'C', cover}}, goals), {{int2(0, 0), Record("GummyBear", 2)}}));
  ASSERT_EQ(Live<GummyBear>(), 1);
  auto* goal = ILiveContent::GetAll<GummyBearGoal>().front();
  EXPECT_FALSE(goal->IsComplete());
  const int score = session().score;
  Tap(0, 0);
  if (covered) {
    EXPECT_EQ(Live<GummyBear>(), 1) << "a covered cell keeps it in place";
    EXPECT_FALSE(goal->IsComplete());
    return;
  }
  EXPECT_EQ(Live<GummyBear>(), 0);
  EXPECT_EQ(session().score, score + 20 + 10);
  EXPECT_TRUE(goal->IsComplete());
  EXPECT_TRUE(goal->_counter.IsPresent() && goal->_counter->complete) << "its icon reached the counter";
}

INSTANTIATE_TEST_SUITE_P(Cover, GummyBearTest, testing::Bool());

TEST_F(KitTest, UndeadBlockersOutliveBombsAndShareOneOutline) {
  Start(Design({"1212", "2312", "1UU3"}, {{'U', Block("UndeadBlocker")}}));
  ASSERT_EQ(ILiveContent::Count<UndeadBlocker>(), 2);
  ASSERT_TRUE(UndeadBlocker::renderer.IsPresent());
  EXPECT_EQ(ILiveContent::Count<SlotRenderer>(), 1);
  FireLineBomb(3, 0);
  EXPECT_EQ(ILiveContent::Count<UndeadBlocker>(), 2);
  EXPECT_FALSE(Slot::HasSlot(1, 0)->chip()) << "no chip falls into it";
}

}  // namespace
