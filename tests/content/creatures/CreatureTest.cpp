// The oyster, the mole and the compass in real levels, with their reactions after each move.
#include <gtest/gtest.h>

#include "content/covers/Cloud.h"
#include "content/creatures/ChuotChui.h"
#include "content/creatures/LaBan.h"
#include "content/creatures/NgocTrai.h"
#include "engine/Log.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::ChipContent;
using content_test::ContentTest;
using content_test::Design;
using content_test::Modifier;
using content_test::PairsBeside;

class Oyster : public ContentTest {};

// The content stands at (1, 0) and each tap at (0, 0) matches a pair right beside it. The first
// match opens the oyster, the second, in the very next move, breaks it.
TEST_F(Oyster, TwoConsecutiveMatchesNextToItDestroyIt) {
  Start(PairsBeside(ChipContent("NgocTrai")));
  NgocTrai* oyster = At<NgocTrai>(1, 0);
  ASSERT_NE(oyster, nullptr);
  EXPECT_EQ(oyster->state(), NgocTrai::State::CLOSE);
  EXPECT_EQ(oyster->anims.size(), 5u) << "the skeleton's five clips, by place";
  Tap(0, 0);
  EXPECT_EQ(oyster->state(), NgocTrai::State::OPEN);
  EXPECT_EQ(oyster->openTime, 1) << "the move's reaction counted one";
  EXPECT_TRUE(oyster->openLook->activeSelf());
  // Taken after the first match, so the sum below is the second pair's 20 and the oyster's 500.
  const int score = session().score;
  Tap(0, 0);
  EXPECT_EQ(At<NgocTrai>(1, 0), nullptr);
  EXPECT_EQ(ShownAt(1, 0), (std::vector<int>{500}));
  EXPECT_EQ(session().score, score + 20 + 500);
}

TEST_F(Oyster, AMoveElsewhereClosesItAgainSoTheNextMatchOnlyReopensIt) {
  Start(PairsBeside(ChipContent("NgocTrai")));
  NgocTrai* oyster = At<NgocTrai>(1, 0);
  ASSERT_NE(oyster, nullptr);
  Tap(0, 0);
  ASSERT_EQ(oyster->state(), NgocTrai::State::OPEN);
  // This move opens nothing, and its reaction closes the oyster. The next match beside it
  // therefore counts as a first one again and cannot break it.
  Tap(4, 0);  // the column of 3s, far from it
  EXPECT_EQ(oyster->state(), NgocTrai::State::CLOSE);
  EXPECT_TRUE(oyster->closedLook->activeSelf());
  Tap(0, 0);
  EXPECT_EQ(At<NgocTrai>(1, 0), oyster) << "it only opened";
  EXPECT_EQ(oyster->state(), NgocTrai::State::OPEN);
}

TEST_F(Oyster, ASkeletonWithTooFewClipsIsADesignErrorNotACrash) {
  // An oyster template whose skeleton has the stump's two clips only.
  Start(PairsBeside(ChipContent("NgocTrai")));
  NgocTrai* oyster = At<NgocTrai>(1, 0);
  ASSERT_NE(oyster, nullptr);
  std::vector<std::string> errors;
  // The sink writes into the local vector by reference, so it must be removed before the test
  // ends. It is set before the skeleton is swapped, so an error from either call below is caught.
  engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  oyster->skeleton->Initialize(engine::SkeletonData::Load("PuzzleBox"));
  // Run again by hand, because the oyster first started with its proper five clips.
  oyster->Start();
  engine::Log::SetSink({});
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("the skeleton has 2 clips, it needs 5"), std::string::npos) << errors.back();
  Tap(0, 0);
  Tap(0, 0);
  EXPECT_EQ(At<NgocTrai>(1, 0), nullptr) << "it still opens and breaks";
}

// Moles at (0, 0) and (1, 0); column 4 holds four pairs to tap far from them, column 5 a move.
const std::vector<std::string> kMoles = {"121203", "212103", "121243", "212143",
                                         "121253", "212153", "121203", "MN2103"};

class Mole : public ContentTest {};

TEST_F(Mole, TwoMolesInOppositeStatesStayOppositeAndABombSparesTheHiddenOne) {
  Start(Design(kMoles, {{'M', Block("ChuotChui")}, {'N', Block("ChuotChui")}}));
  ChuotChui* a = At<ChuotChui>(0, 0);
  ChuotChui* b = At<ChuotChui>(1, 0);
  ASSERT_TRUE(a && b);
  // Set by hand, so the test does not depend on the states the moles began with.
  a->state = ChuotChui::State::Tho;
  b->state = ChuotChui::State::Thut;
  for (int move = 1; move <= 4; ++move) {
    // Column 4 reads 0 0, 5 5, 4 4, 0 0 from the bottom, so each tap takes the lowest pair and the
    // next one falls into its place. After four moves both moles are back in the states set above.
    Tap(4, 0);
    const auto expectA = move % 2 ? ChuotChui::State::Thut : ChuotChui::State::Tho;
    EXPECT_EQ(a->state, expectA) << "move " << move;
    EXPECT_NE(a->state, b->state) << "move " << move;
  }
  ASSERT_EQ(a->state, ChuotChui::State::Tho);
  const int score = session().score;
  FireLineBomb(3, 0);  // the row: the out mole breaks, the hidden one takes nothing
  EXPECT_EQ(At<ChuotChui>(0, 0), nullptr);
  ASSERT_EQ(At<ChuotChui>(1, 0), b);
  // A lower bound, since the row also holds plain chips that the bomb may score.
  EXPECT_GE(session().score, score + 500);
  EXPECT_EQ(b->state, ChuotChui::State::Tho) << "the bomb's move brought it out";
}

TEST_F(Mole, AMatchNextToAnOutMoleDestroysItAndNextToAHiddenOneNot) {
  Start(PairsBeside(Block("ChuotChui")));
  ChuotChui* mole = At<ChuotChui>(1, 0);
  ASSERT_NE(mole, nullptr);
  // A match meets the state the mole has before the move's reaction. Hidden, it takes nothing from
  // the first match and then comes out, so the second one breaks it. The two results are the 0 and
  // the 500 shown.
  mole->state = ChuotChui::State::Thut;
  Tap(0, 0);
  ASSERT_EQ(At<ChuotChui>(1, 0), mole);
  EXPECT_EQ(mole->state, ChuotChui::State::Tho);
  Tap(0, 0);
  EXPECT_EQ(At<ChuotChui>(1, 0), nullptr);
  EXPECT_EQ(ShownAt(1, 0), (std::vector<int>{0, 500}));
}

// A compass at (1, 0): a pair of 0s above it, a pair of 3s from its right, a column of 4s.
std::string CompassBoard(const std::string& records) {
  return Design({"21214", "10124", "20214", "1L334"}, {{'L', records}});
}

class Compass : public ContentTest {};

TEST_F(Compass, PointingUpItBreaksOnlyByAMatchWithTheChipAbove) {
  Start(CompassBoard(ChipContent("LaBan", {{"direction", 2}})));
  LaBan* compass = At<LaBan>(1, 0);
  ASSERT_NE(compass, nullptr);
  EXPECT_EQ(compass->currentSide, Side::Top);
  Tap(1, 1);
  EXPECT_EQ(At<LaBan>(1, 0), nullptr);
  EXPECT_EQ(ShownAt(1, 0), (std::vector<int>{500}));
}

TEST_F(Compass, OtherSidesAndBombsLeaveItAndTheNeedleTurnsClockwiseAfterEveryTap) {
  Start(CompassBoard(ChipContent("LaBan", {{"direction", 2}})));
  LaBan* compass = At<LaBan>(1, 0);
  ASSERT_NE(compass, nullptr);
  // The match comes from the right while the needle still points up, and the needle turns right
  // afterwards. Were it turned before the strike was judged, this match would break the compass.
  Tap(2, 0);  // the chip on its right
  ASSERT_EQ(At<LaBan>(1, 0), compass);
  EXPECT_EQ(compass->currentSide, Side::Right);
  EXPECT_FLOAT_EQ(compass->needle->transform()->localRotation, -90);
  // Firing the bomb counts as a move as well, so the needle goes on from right to bottom.
  FireLineBomb(3, 0);
  ASSERT_EQ(At<LaBan>(1, 0), compass) << "a bomb on its slot leaves it";
  EXPECT_EQ(compass->currentSide, Side::Bottom);
  Tap(4, 0);
  EXPECT_EQ(compass->currentSide, Side::Left);
  // The fourth move completes the circle: right, bottom, left, top. The strike is judged while the
  // needle points left, so the chip above does no harm although the needle ends up pointing at it.
  Tap(1, 1);  // the chip above, but the needle points left
  EXPECT_EQ(At<LaBan>(1, 0), compass);
  EXPECT_EQ(compass->currentSide, Side::Top);
}

TEST_F(Compass, ACoverTakingItsStrikeLeavesNoPermissionForALaterBomb) {
  // Both records go into the one slot, the cloud over the compass.
  Start(CompassBoard(Modifier("Cloud", {{"layer", 1}}) + ChipContent("LaBan", {{"direction", 2}})));
  LaBan* compass = At<LaBan>(1, 0);
  ASSERT_NE(compass, nullptr);
  Tap(1, 1);  // the pointed chip: the cloud takes the strike
  ASSERT_EQ(At<LaBan>(1, 0), compass);
  EXPECT_EQ(Live<Cloud>(), 0);
  // The match with the pointed chip would have broken a bare compass. If its permission outlived
  // the strike that the cloud took, the bomb below, with no cloud left to stop it, would destroy
  // the compass.
  EXPECT_FALSE(compass->canDestroy);
  FireLineBomb(3, 0);
  EXPECT_EQ(At<LaBan>(1, 0), compass) << "the bomb obeys the needle";
}

}  // namespace
