// Moss, ice and lava in real levels: what a match next to them does, how one quiet move grows
// exactly one of them, what holds the growth back, and the lava mix.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/obstacles/GocCay.h"
#include "content/spreaders/Ice.h"
#include "content/spreaders/LavaChip.h"
#include "content/spreaders/Reu.h"
#include "kit/Utils.h"
#include "tests/content/MoveFixture.h"

namespace {

using content_test::Block;
using content_test::ChipContent;
using content_test::MoveTest;

class Spreaders : public MoveTest {
 protected:
  static int Mosses() { return Live<Reu>(); }
};

TEST_F(Spreaders, OneMatchNextToTwoMossesDestroysBothAndNothingGrows) {
  // Mosses at (1, 0) and (3, 0) either side of a 0 0 pair; a third moss far off at (2, 5).
  StartBoard(7, 7, {{{1, 0}, 'M'}, {{3, 0}, 'M'}, {{2, 0}, '0'}, {{2, 1}, '0'}, {{2, 5}, 'M'}},
             {{'M', ChipContent("Reu")}});
  ASSERT_EQ(Mosses(), 3);
  const int score = session().score;
  Tap(2, 0);
  EXPECT_EQ(ShownAt(1, 0), std::vector<int>{500});
  EXPECT_EQ(ShownAt(3, 0), std::vector<int>{500});
  EXPECT_EQ(session().score, score + 20 + 2 * 500);
  EXPECT_EQ(Mosses(), 1) << "both destroyed, and no moss grew after that move";
}

TEST_F(Spreaders, AQuietMoveGrowsExactlyOneMossNextToOneWithoutPoints) {
  StartBoard(7, 7, {{{2, 2}, 'M'}}, {{'M', ChipContent("Reu")}});
  const int score = session().score;
  Quiet();
  EXPECT_EQ(Mosses(), 2);
  EXPECT_EQ(session().score, score + 20) << "the chip the moss grew over scores nothing";
  int beside = 0;
  for (Side side : Utils::straightSides)
    if (Slot* near = (*Slot::HasSlot(2, 2))[side]; near && At<Reu>(near->x(), near->y())) ++beside;
  EXPECT_EQ(beside, 1);
  Quiet();
  EXPECT_EQ(Mosses(), 3) << "one more after every quiet move";
}

TEST_F(Spreaders, AnEnclosedMossNeverGrows) {
  // Blocks, a creature and another moss around the moss at (2, 2), a bomb over the other moss.
  StartBoard(7, 7,
             {{{2, 2}, 'M'},
              {{1, 2}, 'B'},
              {{3, 2}, 'B'},
              {{2, 1}, 'D'},
              {{2, 3}, 'M'},
              {{1, 3}, 'B'},
              {{3, 3}, 'B'},
              {{2, 4}, 'G'}},
             {{'M', ChipContent("Reu")},
              {'B', Block("GocCay", {{"layer", 3}})},
              {'D', ChipContent("Donus", {{"layer", 3}})},
              {'G', ChipContent("GrayBomb")}});
  Quiet();
  Quiet();
  EXPECT_EQ(Mosses(), 2);
}

TEST_F(Spreaders, IceGrowsOverABombAndKeepsTheChipInside) {
  // Ice over the chip at (2, 2); a bomb above it, blocks on the other sides.
  StartBoard(7, 7, {{{2, 2}, 'I'}, {{2, 3}, 'G'}, {{1, 2}, 'B'}, {{3, 2}, 'B'}, {{2, 1}, 'B'}},
             {{'I', Block("Ice") + content_test::Chip(3)},
              {'B', Block("GocCay", {{"layer", 3}})},
              {'G', ChipContent("GrayBomb")}});
  ASSERT_NE(At<Ice>(2, 2), nullptr);
  IChip* frozen = Slot::HasSlot(2, 2)->chip();
  ASSERT_NE(frozen, nullptr);
  IChip* bomb = Slot::HasSlot(2, 3)->chip();
  Quiet();
  EXPECT_NE(At<Ice>(2, 3), nullptr) << "the ice grew over the bomb";
  EXPECT_EQ(Slot::HasSlot(2, 3)->chip(), bomb) << "which stays inside";
  EXPECT_EQ(Slot::HasSlot(2, 2)->chip(), frozen);
}

TEST_F(Spreaders, AMatchNextToIceBreaksItAndTheNextMoveBringsNoNewIce) {
  // Ice over (2, 1) beside a 0 0 pair at (1, 1) and (1, 2); more ice far off at (5, 3).
  StartBoard(7, 7, {{{2, 1}, 'I'}, {{1, 1}, '0'}, {{1, 2}, '0'}, {{5, 3}, 'I'}},
             {{'I', Block("Ice") + content_test::Chip(3)}});
  ASSERT_EQ(Live<Ice>(), 2);
  const int score = session().score;
  Tap(1, 1);
  EXPECT_EQ(At<Ice>(2, 1), nullptr);
  EXPECT_EQ(session().score, score + 20 + 1);
  EXPECT_NE(Slot::HasSlot(2, 1)->chip(), nullptr) << "the chip inside is free";
  EXPECT_EQ(Live<Ice>(), 1) << "no ice grew after the move that broke one";
  Quiet();
  EXPECT_EQ(Live<Ice>(), 2) << "the move after that one it grows again";
}

TEST_F(Spreaders, LavaSpreadsAfterAQuietMove) {
  StartBoard(7, 7, {{{2, 2}, 'L'}}, {{'L', ChipContent("LavaChip")}});
  ASSERT_EQ(Live<LavaChip>(), 1);
  Quiet();
  EXPECT_EQ(Live<LavaChip>(), 2);
}

struct Spreader {
  const char* name;
  std::string content;
  int (*live)();
  friend void PrintTo(const Spreader& s, std::ostream* os) { *os << s.name; }
};

class SpreaderMarkers : public Spreaders, public testing::WithParamInterface<Spreader> {
 public:
  template <class T>
  static int Count() {
    return Live<T>();
  }
};

TEST_P(SpreaderMarkers, WhatHeldTheGrowthBackInOneLevelHoldsNothingBackInTheNext) {
  // As an earlier level leaves them when it ends in the move that broke an ice, a lava chip and
  // moss. (One spreader per board: a reaction that lets the board settle ends the move's reactions.)
  Ice::crushed = true;
  LavaChip::crushed = true;
  Reu::crushed = 2;
  StartBoard(7, 7, {{{2, 2}, 'X'}}, {{'X', GetParam().content}});
  ASSERT_EQ(GetParam().live(), 1);
  Quiet();
  EXPECT_EQ(GetParam().live(), 2) << "it grows after the first quiet move";
}

INSTANTIATE_TEST_SUITE_P(Spreaders, SpreaderMarkers,
                         testing::Values(Spreader{"Ice", Block("Ice") + content_test::Chip(3),
                                                  &SpreaderMarkers::Count<Ice>},
                                         Spreader{"Lava", ChipContent("LavaChip"), &SpreaderMarkers::Count<LavaChip>},
                                         Spreader{"Moss", ChipContent("Reu"), &SpreaderMarkers::Count<Reu>}),
                         [](const auto& info) { return std::string(info.param.name); });

class LavaMix : public MoveTest, public testing::WithParamInterface<int> {};

TEST_P(LavaMix, ConvertsAsManyChipsAsItDrewOrAllThereAre) {
  // The lava chip at (0, 0); the board's other rows are blocks except `free` plain chips in the
  // top row, out of the blast.
  const int free = GetParam();
  std::unordered_map<int2, char> cells;
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) cells[int2(x, y)] = y == 4 && x >= 6 - free ? '3' : 'B';
  cells[int2(0, 0)] = 'L';
  cells[int2(1, 0)] = '2';
  for (int y = 2; y < 5; ++y) cells[int2(6, y)] = 'B';  // the pairs column keeps one pair
  StartBoard(7, 5, cells, {{'L', ChipContent("LavaChip")}, {'B', Block("GocCay", {{"layer", 3}})}});
  auto* lava = At<LavaChip>(0, 0);
  ASSERT_NE(lava, nullptr);
  int candidates = 0;
  for (const auto& [p, s] : Slot::allActive)
    if (dynamic_cast<IChip*>(s->GetCurrentContent()) && p != int2(0, 0) && p != int2(1, 0)) ++candidates;
  // The rule stands still (the mix is run here as the tap rule runs it), so that the board it
  // leaves stays to be counted.
  rule().StopAllCoroutines();
  lava->StartCoroutine(lava->Mixing(nullptr), "Mixing");
  Frames(180);
  const int converted = Live<LavaChip>() - 1;
  if (candidates < LavaChip::kMinConverted) EXPECT_EQ(converted, candidates);
  else {
    EXPECT_GE(converted, std::min(candidates, LavaChip::kMinConverted));
    EXPECT_LE(converted, std::min(candidates, LavaChip::kMaxConverted));
  }
  EXPECT_EQ(At<SimpleChip>(1, 0), nullptr) << "its neighbour was hit";
}

INSTANTIATE_TEST_SUITE_P(Lava, LavaMix, testing::Values(0, 6));

}  // namespace
