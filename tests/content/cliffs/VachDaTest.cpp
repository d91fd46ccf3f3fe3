// The cliff in real levels: the stone goes to the first plain chip of its row in board order, two
// cliffs on one target make one stone, a match next to it silences it for a move; the tree only
// notes matches.
#include <gtest/gtest.h>

#include <typeinfo>

#include "content/cliffs/VachDa.h"
#include "content/obstacles/GocCay.h"
#include "content/obstacles/StoneChip.h"
#include "engine/Templates.h"
#include "kit/content/Content.h"
#include "tests/content/MoveFixture.h"

namespace {

using content_test::Block;
using content_test::MoveTest;

class Cliff : public MoveTest {
 protected:
  void StartBoard(int width, int height, const std::unordered_map<int2, char>& cells,
                  const std::map<char, std::string>& legend) {
    MoveTest::StartBoard(width, height, cells, legend);
    // A plain stone chip template where the game has none of its own yet.
    if (!Content::GetTemplate<StoneChip>([](StoneChip* t) { return typeid(*t) == typeid(StoneChip); })) {
      engine::ComponentRegistry::Register<StoneChip>("StoneChip");
      Content::main()->cItems.push_back(
          {engine::TemplateLibrary::LoadText(R"({"name":"StoneChip","components":[{"type":"StoneChip"}]})",
                                             "StoneChip.json"),
           ""});
      Content::main()->Initialize();
    }
  }
  // A stone chip itself (not lava, which is built on it).
  static bool Stone(int x, int y) {
    auto* stone = At<StoneChip>(x, y);
    return stone && typeid(*stone) == typeid(StoneChip);
  }
  static int StonesInRow(int y) {
    int n = 0;
    for (int x = 0; x < 7; ++x) n += Stone(x, y) ? 1 : 0;
    return n;
  }
};

TEST_F(Cliff, TheFirstCandidateInBoardOrderTakesTheStoneEvenWhenALaterOneIsNearer) {
  StartBoard(7, 6, {{{3, 0}, 'V'}}, {{'V', Block("VachDa")}});
  Quiet();
  EXPECT_TRUE(Stone(0, 0)) << "(0, 0) and (1, 0) are not equally far: the first one";
  EXPECT_EQ(StonesInRow(0), 1);
}

TEST_F(Cliff, TwoCliffsWithOneTargetMakeOneStone) {
  // Row 0: cliff, plain chip, cliff, blocks, and the pairs column's chip far right: both cliffs
  // aim at (1, 0), the nearer first candidate of each.
  StartBoard(7, 6, {{{0, 0}, 'V'}, {{2, 0}, 'V'}, {{3, 0}, 'B'}, {{4, 0}, 'B'}, {{5, 0}, 'B'}},
             {{'V', Block("VachDa")}, {'B', Block("GocCay", {{"layer", 3}})}});
  Quiet();
  EXPECT_TRUE(Stone(1, 0));
  EXPECT_EQ(ILiveContent::Count<StoneChip>(), 1);
}

TEST_F(Cliff, AMatchNextToItSilencesItForOneMoveAndADiagonalOneDoesNot) {
  // The cliff at (3, 0) under a 0 0 pair; a 1 1 pair touching it only diagonally at (4, 1).
  StartBoard(7, 8, {{{3, 0}, 'V'}, {{3, 1}, '0'}, {{3, 2}, '0'}, {{4, 1}, '1'}, {{4, 2}, '1'}},
             {{'V', Block("VachDa")}});
  Tap(3, 1);
  EXPECT_EQ(StonesInRow(0), 0) << "held back by the match next to it";
  Tap(4, 1);
  EXPECT_EQ(StonesInRow(0), 1) << "a diagonal match does not hold it back";
}

TEST_F(Cliff, ATreeNotesAMatchNextToItAndChangesNothing) {
  StartBoard(7, 6, {{{3, 0}, 'T'}, {{3, 1}, '0'}, {{3, 2}, '0'}}, {{'T', Block("Tree")}});
  auto* tree = At<Tree>(3, 0);
  ASSERT_NE(tree, nullptr);
  Tap(3, 1);
  EXPECT_TRUE(tree->IsHit);
  EXPECT_EQ(Blast(3, 0), 0) << "nothing destroys it";
  EXPECT_EQ(At<Tree>(3, 0), tree);
}

}  // namespace
