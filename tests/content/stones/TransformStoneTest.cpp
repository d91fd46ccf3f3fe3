// Transform stones in real levels: an adjacent match turns a stone one look on however many of
// its sides the group touches; when every stone shows the target look the reaction links them in
// a ring and destroys them all, 500 points each; links that never arrive do not hang the level;
// a level starts without the target of an earlier one.
#include <gtest/gtest.h>

#include <set>

#include "board/goals/CollectionGoal.h"
#include "content/stones/TransformStone.h"
#include "engine/Log.h"
#include "rule/effects/StrikeEffect.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::ContentTest;
using content_test::Design;

// Stones at (0, 0), (2, 0) and (4, 0); the pair (1 1) above the first touches it alone.
const std::vector<std::string> kRows = {"11445", "A2B3C"};

class Stones : public ContentTest {
 protected:
  void StartWithLooks(int a, int b, int c, int target) {
    Start(Design(kRows,
                 {{'A', Block("TransformStone")}, {'B', Block("TransformStone")}, {'C', Block("TransformStone")}}));
    stones = {At<TransformStone>(0, 0), At<TransformStone>(2, 0), At<TransformStone>(4, 0)};
    const int looks[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      ASSERT_NE(stones[size_t(i)], nullptr);
      stones[size_t(i)]->curTransform = looks[i];
      stones[size_t(i)]->UpdateTransform();
    }
    TransformStoneCollectionGoal::targetTransform = target;
  }
  std::vector<TransformStone*> stones;
};

TEST_F(Stones, OneMatchBringsAllToTheTargetAndTheyLinkInARingAndGoTogether) {
  StartWithLooks(1, 2, 2, 2);
  const engine::Vector3 at[] = {stones[0]->transform()->position(), stones[1]->transform()->position(),
                                stones[2]->transform()->position()};
  // Each link seen in flight, by where it started and where it flies to.
  std::set<std::pair<int, int>> links;
  auto index = [&](engine::Vector3 p) {
    for (int i = 0; i < 3; ++i)
      if ((p - at[i]).magnitude() < 0.01f) return i;
    return -1;
  };
  const int before = session().score;
  ASSERT_TRUE(TapWhile({0, 1}, [&] {
    for (StrikeEffect* link : ILiveContent::GetAll<StrikeEffect>())
      if (link->gameObject()->name == "StoneLink" && link->target.IsPresent())
        links.insert({index(link->startPosition), index(link->target->position())});
  }));
  EXPECT_EQ(links, (std::set<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 0}})) << "first to second, ..., last to first";
  EXPECT_EQ(Live<TransformStone>(), 0);
  EXPECT_EQ(session().score - before, 20 + 3 * 500) << "a pair of plain chips and 500 per stone";
  for (int x : {0, 2, 4}) EXPECT_EQ(ShownAt(x, 0), std::vector<int>{500});
}

TEST_F(Stones, AStoneOnTheTargetAmongOthersStaysWholeAndAGroupOnTwoSidesTurnsItOnce) {
  // The group (1 1 1) lies above and to the right of the first stone.
  Start(Design({"11445", "A1B3C"},
               {{'A', Block("TransformStone")}, {'B', Block("TransformStone")}, {'C', Block("TransformStone")}}));
  TransformStone* a = At<TransformStone>(0, 0);
  TransformStone* b = At<TransformStone>(2, 0);
  a->curTransform = 0;
  b->curTransform = 2;
  TransformStoneCollectionGoal::targetTransform = 2;
  At<TransformStone>(4, 0)->curTransform = 3;
  Tap(0, 1);
  EXPECT_EQ(a->curTransform, 1) << "one look per match";
  EXPECT_EQ(b->curTransform, 3) << "the group touches (2, 0) from (1, 0)";
  EXPECT_EQ(Live<TransformStone>(), 3) << "no stone goes while one is off the target";
}

TEST_F(Stones, LinksThatNeverArriveDoNotHangTheLevel) {
  StartWithLooks(1, 2, 2, 2);
  int gaveUp = 0;
  engine::Log::SetSink([&](engine::LogLevel, const std::string& line) {
    if (line.find("TransformStoneReaction: link") != std::string::npos && line.find("gave up") != std::string::npos)
      ++gaveUp;
  });
  // Every link is stopped in the air.
  const bool waited = TapWhile({0, 1}, [] {
    for (StrikeEffect* link : ILiveContent::GetAll<StrikeEffect>())
      if (link->gameObject()->name == "StoneLink") link->StopCoroutine("Flight");
  });
  engine::Log::SetSink(nullptr);
  EXPECT_TRUE(waited) << "the level waits for a tap again";
  EXPECT_EQ(gaveUp, 3);
  EXPECT_EQ(Live<TransformStone>(), 0);
  EXPECT_EQ(ILiveContent::Count<StrikeEffect>([](StrikeEffect* s) { return s->gameObject()->activeInHierarchy(); }), 0)
      << "the stuck links are gone, and with them their hold on gravity";
}

TEST_F(Stones, ALevelStartsWithoutTheTargetOfAnEarlierOne) {
  TransformStoneCollectionGoal::targetTransform = 3;
  Start(
      Design(kRows, {{'A', Block("TransformStone")}, {'B', Block("TransformStone")}, {'C', Block("TransformStone")}}));
  EXPECT_EQ(TransformStoneCollectionGoal::targetTransform, 0) << "no stone goal in this level";
}

}  // namespace
