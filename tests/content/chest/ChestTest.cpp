// The treasure chest in real levels: its locks open by matches of their colours beside it and by
// bombs, it breaks once the last one is open, and it falls with its locks.
#include <gtest/gtest.h>

#include "board/design/LevelDesign.h"
#include "content/chest/HomKhoBau.h"
#include "content/contract/ContentDesignCheck.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::ChipContent;
using content_test::Columns;
using content_test::ContentTest;
using content_test::Design;

const std::map<char, std::string> kChest = {{'C', ChipContent("HomKhoBau")}};

std::vector<ItemColor> Locks(const HomKhoBau* chest) {
  std::vector<ItemColor> out;
  for (const auto& l : chest->items) out.push_back(l->color);
  return out;
}

using ChestTest = ContentTest;

TEST_F(ChestTest, EachLockOpensToAMatchOfItsColorBesideItAndTheLastOneBreaksTheChest) {
  // Column 0 holds pairs, lowest first: green, blue, green, yellow, red; each tap on (0, 0)
  // matches the lowest pair left, whose lower chip touches the chest.
  Start(Design(Columns({"1122113300", "C5454", "4545", "4455"}), kChest));
  auto* chest = At<HomKhoBau>(1, 0);
  ASSERT_NE(chest, nullptr);
  ASSERT_EQ(Locks(chest),
            (std::vector<ItemColor>{ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow}));

  int score = session().score;
  Tap(0, 0);  // green
  EXPECT_EQ(Locks(chest), (std::vector<ItemColor>{ItemColor::Red, ItemColor::Blue, ItemColor::Yellow}));
  EXPECT_EQ(session().score, score + 20) << "an open lock gives no points";
  Tap(0, 0);  // blue
  EXPECT_EQ(chest->layer, 2);
  Tap(0, 0);  // green again: no green lock is left
  EXPECT_EQ(chest->layer, 2);
  Tap(0, 0);  // yellow
  EXPECT_EQ(Locks(chest), std::vector<ItemColor>{ItemColor::Red});
  score = session().score;
  Tap(0, 0);  // red: the last lock, and the same match breaks the chest
  EXPECT_EQ(Live<HomKhoBau>(), 0);
  EXPECT_EQ(session().score, score + 20 + 500);
}

TEST_F(ChestTest, EachBombOverTheChestOpensOneLockAndTheOneThatOpensTheLastBreaksIt) {
  Start(Design(Columns({"45454545", "C5454", "45454545", "44554455", "55445544"}), kChest));
  auto* chest = At<HomKhoBau>(1, 0);
  ASSERT_NE(chest, nullptr);
  for (int bomb = 1; bomb <= 4; ++bomb) {
    ASSERT_EQ(Live<HomKhoBau>(), 1);
    FireLineBomb(4, 0);
    if (bomb < 4) {
      EXPECT_EQ(int(chest->items.size()), 4 - bomb) << "bomb " << bomb;
    }
  }
  EXPECT_EQ(Live<HomKhoBau>(), 0);
}

TEST_F(ChestTest, AFallingChestKeepsItsLocksAndHearsMatchesWhereItLands) {
  // The chest at (1, 2) over a pair; when the pair goes, it falls to (1, 0) beside column 0's
  // green pair.
  Start(Design(Columns({"1145", "55C45", "4545", "4455"}), kChest));
  ASSERT_NE(At<HomKhoBau>(1, 2), nullptr);
  Tap(1, 0);
  auto* chest = At<HomKhoBau>(1, 0);
  ASSERT_NE(chest, nullptr) << "it fell two rows";
  EXPECT_EQ(chest->items.size(), 4u);
  Tap(0, 0);  // green beside it where it lies now
  EXPECT_EQ(Locks(chest), (std::vector<ItemColor>{ItemColor::Red, ItemColor::Blue, ItemColor::Yellow}));
}

TEST_F(ChestTest, ALevelWithFewerColorsThanLocksStartsTheColorsAgainAndValidateSaysSo) {
  std::string design = Design(Columns({"1100", "C5454", "1212"}), kChest);
  design.replace(design.find("color=\"6\""), 9, "color=\"3\"");
  Start(design);
  const auto locks = Locks(At<HomKhoBau>(1, 0));
  ASSERT_EQ(locks.size(), 4u);
  EXPECT_EQ(locks[3], locks[0]);
  const auto notes = ContentDesignCheck::Check(*LevelDesign::Preload(design, "test")->Load());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(notes[0].warning);
  EXPECT_EQ(notes[0].text,
            "HomKhoBau at (1, 0): the level has 3 colours for 4 locks: their colours start again from the first");
}

}  // namespace
