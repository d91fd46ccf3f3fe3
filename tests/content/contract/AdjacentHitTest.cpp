// The adjacent-match trigger and the base hit and destroying sequence, on a two-layer stump in a
// real level: which matches strike it, what is shown, what is added to the score, and the order
// of the board events of its destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "content/obstacles/GocCay.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::ContentTest;
using content_test::Design;

// A stump of two layers at (1, 1). A row of three 0 chips under it, touching it with (1, 0); a
// column of three 5 chips on its left, (0, 1) to (0, 3). Columns 6 and 7 keep a move on the
// board whatever happens.
std::string StumpBoard(int layer = 2) {
  return Design(
      {
          "12121234",
          "51212134",
          "52121234",
          "5S212134",
          "00021234",
      },
      {{'S', Block("GocCay", {{"layer", layer}})}});
}

class AdjacentHit : public ContentTest {};

TEST_F(AdjacentHit, AMatchTouchingTakesOneLayerAndShowsItAndOnlyTheDestroyingAddsPoints) {
  Start(StumpBoard());
  auto* stump = At<GocCay>(1, 1);
  ASSERT_NE(stump, nullptr);
  ASSERT_EQ(stump->layer(), 2);

  int score = session().score;
  Tap(0, 0);  // 0 0 0 under the stump, (1, 0) touches it
  EXPECT_EQ(stump->layer(), 1);
  EXPECT_EQ(ShownAt(1, 1), std::vector<int>{100}) << "the layer reward is shown once";
  EXPECT_EQ(session().score, score + 30) << "three plain chips; the shown 100 is not added";
  EXPECT_EQ(std::count(events.begin(), events.end(), "prepare GocCay"), 0);

  score = session().score;
  Tap(0, 0);  // the 5 column fell by one: (0, 0) to (0, 2), (0, 1) touches the stump
  EXPECT_EQ(At<GocCay>(1, 1), nullptr) << "the second match destroys it";
  EXPECT_EQ(ShownAt(1, 1), std::vector<int>{500});
  EXPECT_EQ(session().score, score + 30 + 500) << "the chips and the stump's own 500, nothing more";
  EXPECT_EQ(Live<GocCay>(), 0);

  // prepare, destroyed, some-destroyed, in that order, once each.
  const auto prepare = std::find(events.begin(), events.end(), "prepare GocCay");
  const auto destroyed = std::find(events.begin(), events.end(), "destroyed GocCay");
  ASSERT_NE(prepare, events.end());
  ASSERT_NE(destroyed, events.end());
  EXPECT_LT(prepare, destroyed);
  EXPECT_NE(std::find(destroyed, events.end(), "some-destroyed"), events.end());
  EXPECT_EQ(std::count(events.begin(), events.end(), "destroyed GocCay"), 1);
}

TEST_F(AdjacentHit, AMatchTouchingWithSeveralChipsStillTakesOneLayer) {
  // The stump at (1, 1) with 0 chips below, left and right of it: one group, three touches.
  Start(Design(
      {
          "12121234",
          "21212134",
          "0S021234",
          "00012134",
      },
      {{'S', Block("GocCay", {{"layer", 3}})}}));
  Tap(0, 0);
  ASSERT_NE(At<GocCay>(1, 1), nullptr);
  EXPECT_EQ(At<GocCay>(1, 1)->layer(), 2);
  EXPECT_EQ(ShownAt(1, 1), std::vector<int>{100});
}

// What does not strike a neighbour: a group touching only diagonally, a line bomb's wave along
// the row below, and a stump dated at the present match (made while it is resolved).
enum class Miss { diagonal, bomb, bornNow };
void PrintTo(Miss m, std::ostream* os) {
  *os << (m == Miss::diagonal ? "diagonal" : m == Miss::bomb ? "bomb" : "bornNow");
}

class NoAdjacentHit : public ContentTest, public testing::WithParamInterface<Miss> {};

TEST_P(NoAdjacentHit, LeavesTheStumpWhole) {
  if (GetParam() == Miss::diagonal) {
    // 0 0 0 from (2, 0): (2, 0) is diagonal to the stump; (2, 1) is not part of the group.
    Start(Design(
        {
            "12121234",
            "21212134",
            "1S121234",
            "21000134",
        },
        {{'S', Block("GocCay", {{"layer", 2}})}}));
    Tap(3, 0);
  } else {
    Start(StumpBoard());
    if (GetParam() == Miss::bomb) {
      // A horizontal line bomb at (4, 0): its wave hits row 0, (1, 0) under the stump included.
      auto* bomb = dynamic_cast<CrossGrayBomb*>(FieldAssistant::main()->Add(
          Content::GetTemplate<ISlotContent>("CrossGrayBomb"), Slot::HasSlot(4, 0), ItemColor::Unknown, false));
      ASSERT_NE(bomb, nullptr);
      bomb->Init(CrossGrayBomb::Direction::Ngang);
      Frames(2);
      Tap(4, 0);
    } else {
      At<GocCay>(1, 1)->birthDate = rule().matchDate;
      Tap(0, 0);
    }
  }
  ASSERT_NE(At<GocCay>(1, 1), nullptr);
  EXPECT_EQ(At<GocCay>(1, 1)->layer(), 2);
  for (int points : ShownAt(1, 1)) EXPECT_LE(points, 0) << "nothing shown over the stump";
}

INSTANTIATE_TEST_SUITE_P(Cases, NoAdjacentHit, testing::Values(Miss::diagonal, Miss::bomb, Miss::bornNow));

}  // namespace
