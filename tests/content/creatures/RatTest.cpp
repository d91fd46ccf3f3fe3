// The rat in real levels: its stun and looks, its three hits, where it runs and what it eats.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/goals/ColorCollectionGoal.h"
#include "content/creatures/Rat.h"
#include "tests/content/MoveFixture.h"

namespace {

using content_test::Block;
using content_test::ChipContent;
using content_test::MoveTest;

int ShownLook(const Rat* rat) {
  int shown = -1, count = 0;
  for (size_t i = 0; i < rat->layerObjects.size(); ++i)
    if (rat->layerObjects[i]->activeSelf()) {
      shown = int(i);
      ++count;
    }
  return count == 1 ? shown : -1;
}

class RatTest : public MoveTest {
 protected:
  // The destructions that began (plain chips included) since the call.
  std::vector<ISlotContent*> prepared;
  void CountPrepared() {
    Project::onSlotContentPrepareToDestroy.Add([this](ISlotContent* c) { prepared.push_back(c); });
  }
};

TEST_F(RatTest, AMatchStunsItForTwoMovesThenItRunsAndEatsAChipWithoutPointsOrEvents) {
  // The rat at (2, 0) between plain chips; a 0 0 pair right above it.
  StartBoard(7, 6, {{{2, 0}, 'R'}, {{2, 1}, '0'}, {{2, 2}, '0'}}, {{'R', ChipContent("Rat")}});
  Rat* rat = At<Rat>(2, 0);
  ASSERT_NE(rat, nullptr);
  EXPECT_EQ(rat->layer(), 3);
  EXPECT_EQ(ShownLook(rat), 3);

  const int score = session().score;
  Tap(2, 1);
  EXPECT_EQ(ShownAt(2, 0), std::vector<int>{0}) << "the layer reward of a rat is 0";
  EXPECT_EQ(session().score, score + 20) << "only the two plain chips count";
  EXPECT_EQ(rat->layer(), 2);
  EXPECT_EQ(ShownLook(rat), 2);
  EXPECT_TRUE(rat->isChoang);
  EXPECT_EQ(At<Rat>(2, 0), rat) << "no run after the move that hit it";

  Quiet();
  EXPECT_EQ(At<Rat>(2, 0), rat) << "nor after the next one";
  EXPECT_EQ(ShownLook(rat), 3) << "the unhurt look is back";
  EXPECT_EQ(rat->layer(), 2) << "while the layers stay";

  ISlotContent* left = At<SimpleChip>(1, 0);
  ISlotContent* right = At<SimpleChip>(3, 0);
  CountPrepared();
  const int before = session().score;
  Quiet();
  ASSERT_EQ(At<Rat>(2, 0), nullptr) << "it runs after the third move";
  const int to = At<Rat>(1, 0) == rat ? 1 : 3;
  ASSERT_EQ(At<Rat>(to, 0), rat) << "one cell to the left or right";
  ISlotContent* eaten = to == 1 ? left : right;
  EXPECT_EQ(std::count(prepared.begin(), prepared.end(), eaten), 0) << "the eaten chip raises no destruction";
  EXPECT_EQ(prepared.size(), 2u) << "only the matched pair";
  EXPECT_EQ(session().score, before + 20) << "the eaten chip scores nothing";
  EXPECT_NE(At<SimpleChip>(2, 0), nullptr) << "gravity refills the slot the rat left";
}

TEST_F(RatTest, TheThirdHitAddsFiveHundredAndShowsTheDyingLook) {
  // Three pairs stacked above the rat; each match touches it (and restarts its stun).
  StartBoard(7, 8,
             {{{2, 0}, 'R'}, {{2, 1}, '0'}, {{2, 2}, '0'}, {{2, 3}, '1'}, {{2, 4}, '1'}, {{2, 5}, '2'}, {{2, 6}, '2'}},
             {{'R', ChipContent("Rat")}});
  Rat* rat = At<Rat>(2, 0);
  ASSERT_NE(rat, nullptr);
  int lookAtEnd = -2;
  Project::onSlotContentDestroyed.Add([&](ISlotContent* c) {
    if (c == rat) lookAtEnd = ShownLook(rat);
  });
  const int score = session().score;
  Tap(2, 1);
  Tap(2, 1);
  ASSERT_EQ(At<Rat>(2, 0), rat) << "stunned by every hit, it never ran";
  Tap(2, 1);
  EXPECT_EQ(At<Rat>(2, 0), nullptr);
  EXPECT_EQ(Live<Rat>(), 0);
  EXPECT_EQ(ShownAt(2, 0), (std::vector<int>{0, 0, 500}));
  EXPECT_EQ(session().score, score + 3 * 20 + 500);
  EXPECT_EQ(lookAtEnd, 0);
}

// What lies left and right of a rat that is free to run: it never runs there.
struct Beside {
  const char* name;
  char left, right;
};

class RatStays : public RatTest, public testing::WithParamInterface<Beside> {};

TEST_P(RatStays, NeverUpDownOrOntoBlocksBombsCreaturesOrEmptySlots) {
  // The rat at (2, 4) in the top row (the slots above nothing stay empty), plain chips below it.
  const Beside& b = GetParam();
  StartBoard(7, 5, {{{2, 4}, 'R'}, {{1, 4}, b.left}, {{3, 4}, b.right}, {{0, 4}, 'B'}, {{4, 4}, 'B'}},
             {{'R', ChipContent("Rat")},
              {'B', Block("GocCay", {{"layer", 3}})},
              {'G', ChipContent("GrayBomb")},
              {'D', ChipContent("Donus", {{"layer", 3}})}});
  Rat* rat = At<Rat>(2, 4);
  ASSERT_NE(rat, nullptr);
  for (int move = 0; move < 3; ++move) Quiet();
  EXPECT_EQ(At<Rat>(2, 4), rat);
}

INSTANTIATE_TEST_SUITE_P(Rat, RatStays,
                         testing::Values(Beside{"Blocks", 'B', 'B'}, Beside{"BombAndEmpty", 'G', '_'},
                                         Beside{"CreatureAndBlock", 'D', 'B'}, Beside{"RatAndEmpty", 'R', '_'}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RatTest, TwoRatsAimingAtOneSlotTheEarlierInBoardOrderRuns) {
  // Rats at (0, 0) and (2, 0), one plain chip between them, a block beyond the second.
  StartBoard(7, 5, {{{0, 0}, 'R'}, {{2, 0}, 'R'}, {{3, 0}, 'B'}},
             {{'R', ChipContent("Rat")}, {'B', Block("GocCay", {{"layer", 3}})}});
  Rat* first = At<Rat>(0, 0);
  Rat* second = At<Rat>(2, 0);
  ASSERT_TRUE(first && second);
  Quiet();
  EXPECT_EQ(At<Rat>(1, 0), first) << "the first rat of the board's order takes the slot";
  EXPECT_EQ(At<Rat>(2, 0), second) << "the other stays for this move";
}

TEST_F(RatTest, TheChipItEatsIsNotCountedByTheGoals) {
  // A fresh rat at (2, 0) between two chips of design colour 4, which a collection goal wants.
  const std::string goals =
      "<goal type=\"ColorCollectionGoal\"><param name=\"count\" value=\"5\" color=\"100\" />"
      "<param name=\"count_4\" value=\"50\" color=\"100\" /></goal>";
  StartBoard(7, 6, {{{2, 0}, 'R'}}, {{'R', ChipContent("Rat")}}, goals);
  Rat* rat = At<Rat>(2, 0);
  ASSERT_NE(rat, nullptr);
  ASSERT_EQ(ColorAt(1, 0), ColorAt(3, 0));
  const ItemColor wanted = ColorAt(1, 0);
  ColorCollectionGoal* goal = nullptr;
  for (ILevelGoal* g : session().GetGoals())
    if (auto* c = dynamic_cast<ColorCollectionGoal*>(g)) goal = c;
  ASSERT_NE(goal, nullptr);
  ASSERT_EQ(goal->colorTarget.Get(wanted), 50);
  Quiet();
  ASSERT_EQ(At<Rat>(2, 0), nullptr) << "a fresh rat runs after the first move";
  EXPECT_EQ(goal->colorTarget.Get(wanted), 50) << "the eaten chip is not collected";
}

}  // namespace
