// The colour-taking creature in real levels: it cannot be tapped; the colour of its first match,
// then only that colour hurts it; a bomb paints it in a colour in play; its steps never go down.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/creatures/ConSua.h"
#include "content/obstacles/GocCay.h"
#include "kit/content/Project.h"
#include "tests/content/MoveFixture.h"

namespace {

using content_test::Block;
using content_test::ChipContent;
using content_test::MoveTest;

// The tests drive the creature in three ways: a real tap, a match reported straight to the board,
// and a blast on its slot. The last two need no move, so its reaction step does not mix into what
// they check.
class Jellyfish : public MoveTest {};

TEST_F(Jellyfish, TheFirstMatchPaintsItThenOnlyItsColorDestroysIt) {
  // The creature at (2, 2); red (0) chips at (1, 2) and (2, 3), blue (2) at (3, 2).
  StartBoard(7, 6, {{{2, 2}, 'J'}, {{1, 2}, '0'}, {{2, 3}, '0'}, {{3, 2}, '2'}, {{2, 1}, '0'}},
             {{'J', ChipContent("ConSua")}});
  ConSua* jelly = At<ConSua>(2, 2);
  ASSERT_NE(jelly, nullptr);
  EXPECT_EQ(jelly->color(), ItemColor::Unknown);
  EXPECT_EQ(jelly->skeleton->skinName(), "trang");
  EXPECT_EQ(jelly->layer(), 2);
  const int moves = session().GetMovesCount();
  Tap(2, 2);
  EXPECT_EQ(session().GetMovesCount(), moves) << "a tap on it starts nothing";
  EXPECT_EQ(At<ConSua>(2, 2), jelly);

  const int score = session().score;
  // (1, 2) is the red left neighbour of the unpainted creature, so this match both gives the
  // colour and takes a layer, 2 to 1.
  Matched({{1, 2}, {1, 3}});
  EXPECT_EQ(ShownAt(2, 2), std::vector<int>{500}) << "its layer reward is shown";
  EXPECT_EQ(jelly->color(), ItemColor::Red);
  EXPECT_EQ(jelly->skeleton->skinName(), "do");
  EXPECT_EQ(jelly->layer(), 1);
  EXPECT_EQ(session().score, score) << "and not added";

  // (3, 2) touches the creature too, but it is blue and the creature is now red. The empty list
  // below holds nothing of the earlier 500, so it speaks for this match alone.
  Matched({{3, 2}, {4, 2}});
  EXPECT_TRUE(ShownAt(2, 2).empty()) << "a blue match passes it by";
  EXPECT_EQ(jelly->layer(), 1);

  Matched({{2, 3}, {2, 4}});
  EXPECT_EQ(ShownAt(2, 2), std::vector<int>{500});
  EXPECT_TRUE(jelly->destroying());
  // The hit marks it as destroying at once, while the object goes a few frames later. The total is
  // 500 and not 1000, because the first layer's reward was shown without being added.
  Frames(10);
  EXPECT_EQ(Live<ConSua>(), 0);
  EXPECT_EQ(session().score, score + 500);
}

TEST_F(Jellyfish, ABombFirstPaintsItInAColorOfTheLevel) {
  StartBoard(7, 6, {{{2, 2}, 'J'}}, {{'J', ChipContent("ConSua")}});
  ConSua* jelly = At<ConSua>(2, 2);
  ASSERT_NE(jelly, nullptr);
  EXPECT_EQ(Blast(2, 2), 500);
  // The test does not fix which colour the bomb picks. It accepts any value of the mask, which
  // holds the colours as played and not the design's numbers.
  std::vector<ItemColor> inPlay;
  for (const auto& [design, played] : session().colorMask) inPlay.push_back(played);
  EXPECT_NE(std::find(inPlay.begin(), inPlay.end(), jelly->color()), inPlay.end());
  EXPECT_EQ(jelly->skeleton->skinName(), ConSua::SkinName(jelly->color()));
  EXPECT_EQ(jelly->layer(), 1);
}

TEST_F(Jellyfish, ItNeverStepsDownAndStepsWithItsOwnPhysics) {
  // Blocks above and beside it, plain chips only below.
  StartBoard(7, 6, {{{2, 2}, 'J'}, {{1, 2}, 'B'}, {{3, 2}, 'B'}, {{2, 3}, 'B'}},
             {{'J', ChipContent("ConSua")}, {'B', Block("GocCay", {{"layer", 3}})}});
  ConSua* jelly = At<ConSua>(2, 2);
  ASSERT_NE(jelly, nullptr);
  Project* project = Project::main();
  const float acceleration = project->chip_acceleration;
  ASSERT_TRUE(game->Tap({pairsColumn, 0}));
  Frames(3);
  // The step's acceleration is in force for a while and gone again when the board rests, so it has
  // to be caught during the loop and remembered.
  bool sawStepPhysics = false;
  for (int i = 0; i < 600 && !(game->ReadyForTap() && ISlotContent::gravityLockers.empty()); ++i) {
    game->Step();
    sawStepPhysics = sawStepPhysics || project->chip_acceleration == ConSuaReaction::kAcceleration;
  }
  EXPECT_TRUE(sawStepPhysics);
  EXPECT_EQ(project->chip_acceleration, acceleration);
  // A second move gives it another chance to step. With three sides blocked, the chip below is its
  // one possible target, and it still stays.
  Quiet();
  EXPECT_EQ(At<ConSua>(2, 2), jelly);
}

TEST_F(Jellyfish, OneMadeDuringPlayStartsLikeAPlacedOne) {
  StartBoard(7, 6, {}, {});
  auto* made =
      dynamic_cast<ConSua*>(FieldAssistant::main()->Add<ConSua>(Slot::HasSlot(2, 2), ItemColor::Unknown, false));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->layer(), 2);
  EXPECT_EQ(made->color(), ItemColor::Unknown);
  // The 500 here is the layer going from 2 to 1, the same as for a creature placed by the design,
  // so it survives.
  EXPECT_EQ(Blast(2, 2), 500) << "its first hit takes a layer";
  EXPECT_FALSE(made->destroying());
}

}  // namespace
