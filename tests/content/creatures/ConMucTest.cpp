// The squid in real levels: stun and destruction, the stun's two moves, the jump with its ink,
// and the physics of the creature step, restored however the step ends.
#include <gtest/gtest.h>

#include "content/creatures/ConMuc.h"
#include "content/obstacles/GocCay.h"
#include "kit/Utils.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "tests/content/MoveFixture.h"

namespace {

using content_test::Block;
using content_test::ChipContent;
using content_test::MoveTest;

class Squid : public MoveTest {
 protected:
  // The squid's slot, or none.
  static Slot* Where(const ConMuc* squid) {
    for (const auto& [p, s] : Slot::all)
      if (s.IsPresent() && s->chip() == squid) return s.get();
    return nullptr;
  }
};

TEST_F(Squid, ABlowStunsAndABlowWhileStunnedDestroys) {
  // The squid at (2, 0), blocks beside it (it cannot jump there), two 0 pairs stacked above.
  StartBoard(7, 7,
             {{{2, 0}, 'S'}, {{1, 0}, 'B'}, {{3, 0}, 'B'}, {{2, 1}, '0'}, {{2, 2}, '0'}, {{2, 3}, '1'}, {{2, 4}, '1'}},
             {{'S', ChipContent("ConMuc")}, {'B', Block("GocCay", {{"layer", 3}})}});
  ConMuc* squid = At<ConMuc>(2, 0);
  ASSERT_NE(squid, nullptr);
  const int score = session().score;
  Tap(2, 1);
  EXPECT_EQ(squid->state(), ConMuc::State::Choang);
  EXPECT_TRUE(ShownAt(2, 0).empty()) << "a stun is no hit and shows no score";
  EXPECT_EQ(session().score, score + 20);
  Tap(2, 1);
  EXPECT_EQ(Live<ConMuc>(), 0);
  EXPECT_EQ(ShownAt(2, 0), std::vector<int>{500});
  EXPECT_EQ(session().score, score + 40 + 500);
}

TEST_F(Squid, AnExplosionOnAFreshSquidOnlyStunsIt) {
  StartBoard(7, 6, {{{2, 0}, 'S'}}, {{'S', ChipContent("ConMuc")}});
  ConMuc* squid = At<ConMuc>(2, 0);
  ASSERT_NE(squid, nullptr);
  EXPECT_EQ(Blast(2, 0), 0);
  EXPECT_EQ(squid->state(), ConMuc::State::Choang);
  EXPECT_EQ(Blast(2, 0), 500);
  EXPECT_TRUE(squid->destroying());
}

TEST_F(Squid, StunnedItStaysTwoMovesThenJumpsAndInksItsNewNeighboursUnderTheStepsPhysics) {
  // The squid at (2, 2) amid plain chips, a 0 0 pair left of it to stun it.
  StartBoard(7, 8, {{{2, 2}, 'S'}, {{1, 2}, '0'}, {{0, 2}, '0'}}, {{'S', ChipContent("ConMuc")}});
  ConMuc* squid = At<ConMuc>(2, 2);
  ASSERT_NE(squid, nullptr);
  Project* project = Project::main();
  const float acceleration = project->chip_acceleration, start = project->chip_start_velosity;

  Tap(0, 2);
  ASSERT_EQ(squid->state(), ConMuc::State::Choang);
  EXPECT_EQ(Where(squid), Slot::HasSlot(2, 2));
  Quiet();
  EXPECT_EQ(Where(squid), Slot::HasSlot(2, 2)) << "no jump after the move that stunned it nor after the next";
  EXPECT_EQ(squid->state(), ConMuc::State::Normal) << "idle again after the second move";

  // The board's colours before the jump.
  std::unordered_map<int2, ItemColor> colors;
  for (const auto& [p, s] : Slot::all) colors[p] = ColorAt(p.x, p.y);

  ASSERT_TRUE(game->Tap({pairsColumn, 0}));
  Frames(3);
  bool sawStepPhysics = false;
  for (int i = 0; i < 600 && !(game->ReadyForTap() && ISlotContent::gravityLockers.empty()); ++i) {
    game->Step();
    if (project->chip_acceleration == ConMucReaction::kAcceleration && project->chip_start_velosity == 0)
      sawStepPhysics = true;
  }
  Frames(60);  // the ink lands on its own time
  EXPECT_TRUE(sawStepPhysics) << "chips travel with acceleration 5 from rest during the step";
  EXPECT_EQ(project->chip_acceleration, acceleration) << "and the configured physics after it";
  EXPECT_EQ(project->chip_start_velosity, start);

  Slot* now = Where(squid);
  ASSERT_NE(now, nullptr);
  ASSERT_NE(now, Slot::HasSlot(2, 2)) << "it jumped after the third move";
  EXPECT_EQ(now->position.FourSideDistanceTo(int2(2, 2)), 1) << "onto a straight neighbour";
  int inked = 0;
  for (Side side : Utils::straightSides) {
    Slot* near = (*now)[side];
    if (!near) continue;
    auto* ink = At<KeoMuc>(near->x(), near->y());
    ASSERT_NE(ink, nullptr) << "every plain neighbour is inked, at " << near->position.ToString();
    // The chip the squid swapped with went to its old slot.
    const int2 from = near->position == int2(2, 2) ? now->position : near->position;
    EXPECT_EQ(ink->color(), colors[from]) << "the ink chip keeps the chip's colour";
    ++inked;
  }
  EXPECT_GE(inked, 3);
}

TEST_F(Squid, InkSparesBombsAndBlockers) {
  // The squid at (2, 2) can only jump left, to (1, 2); there it has a stump on its left and a
  // bomb above, plain chips below and behind.
  StartBoard(7, 7, {{{2, 2}, 'S'}, {{2, 3}, 'B'}, {{2, 1}, 'B'}, {{3, 2}, 'B'}, {{0, 2}, 'B'}, {{1, 3}, 'G'}},
             {{'S', ChipContent("ConMuc")}, {'B', Block("GocCay", {{"layer", 3}})}, {'G', ChipContent("GrayBomb")}});
  ConMuc* squid = At<ConMuc>(2, 2);
  ASSERT_NE(squid, nullptr);
  Quiet();
  Frames(60);
  ASSERT_EQ(Where(squid), Slot::HasSlot(1, 2));
  EXPECT_NE(At<GocCay>(0, 2), nullptr);
  EXPECT_EQ(At<KeoMuc>(1, 3), nullptr);
  EXPECT_NE(Slot::HasSlot(1, 3)->chip(), nullptr);
  EXPECT_NE(At<KeoMuc>(1, 1), nullptr);
  EXPECT_NE(At<KeoMuc>(2, 2), nullptr) << "the chip it swapped with, now in its old slot";
}

TEST_F(Squid, ThePhysicsComeBackWhenTheStepIsStoppedInItsWait) {
  StartBoard(7, 6, {{{2, 2}, 'S'}}, {{'S', ChipContent("ConMuc")}});
  Project* project = Project::main();
  const float acceleration = project->chip_acceleration, start = project->chip_start_velosity;
  ASSERT_TRUE(game->Tap({pairsColumn, 0}));
  int frames = 0;
  while (project->chip_acceleration != ConMucReaction::kAcceleration && frames++ < 600) game->Step();
  ASSERT_EQ(project->chip_acceleration, ConMucReaction::kAcceleration) << "the step began";
  // The level is quit in the middle of the 0.7 s wait: the rule's routines stop.
  rule().StopAllCoroutines();
  EXPECT_EQ(project->chip_acceleration, acceleration);
  EXPECT_EQ(project->chip_start_velosity, start);
}

TEST_F(Squid, AnInkChipKeepsItsColorIsNotTappedAndAMatchNextToItWashesItAway) {
  StartBoard(7, 6, {{{1, 2}, '0'}, {{0, 2}, '0'}}, {});
  const ItemColor before = ColorAt(2, 2);
  IChip* ink = Content::GetTemplate<IChip>([](IChip* t) { return t->gameObject()->name == "KeoMuc"; });
  ASSERT_NE(ink, nullptr);
  FieldAssistant::main()->Add(ink, Slot::HasSlot(2, 2), ItemColor::Unknown, false);
  auto* inked = At<KeoMuc>(2, 2);
  ASSERT_NE(inked, nullptr);
  EXPECT_EQ(inked->color(), before);

  const int moves = session().GetMovesCount();
  Tap(2, 2);
  EXPECT_EQ(session().GetMovesCount(), moves) << "a tap on ink starts nothing";
  const int score = session().score;
  Tap(0, 2);
  EXPECT_EQ(At<KeoMuc>(2, 2), nullptr);
  EXPECT_EQ(session().score, score + 20 + KeoMuc::kReward);
}

}  // namespace
