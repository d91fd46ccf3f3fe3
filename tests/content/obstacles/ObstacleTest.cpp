// The one-hit obstacles, the clock, sand and the puzzle box in real levels.
#include <gtest/gtest.h>

#include <ostream>

#include "board/goals/TimerGoal.h"
#include "content/obstacles/BaiCat.h"
#include "content/obstacles/Clock.h"
#include "content/obstacles/PuzzleBox.h"
#include "content/obstacles/StoneChip.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::Chip;
using content_test::ChipContent;
using content_test::ContentTest;
using content_test::Design;
using content_test::Modifier;
using content_test::PairsBeside;

// One row of the OneHit table. The name serves three purposes: it is the content's name in the
// design, the name its game object must carry, and the text its item ID must give. The block flag
// picks which record builder wraps it, Block or ChipContent.
struct OneHitCase {
  const char* name;
  bool block;
  bool listens;  // a match next to it breaks it; otherwise only direct hits do
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name in its messages,
// instead of the struct's raw bytes.
void PrintTo(const OneHitCase& c, std::ostream* os) { *os << c.name; }

class OneHit : public ContentTest, public testing::WithParamInterface<OneHitCase> {};

TEST_P(OneHit, AMatchNextToItBreaksOnlyTheListeningOnesAndABombBreaksEveryOne) {
  const OneHitCase& c = GetParam();
  Start(PairsBeside(c.block ? Block(c.name) : ChipContent(c.name)));
  ISlotContent* content = At(1, 0);
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(content->gameObject()->name, c.name);
  EXPECT_EQ(ToString(content->itemID), c.name) << "the item named after the class";

  // Counts by name over the whole level instead of keeping the content pointer, which a hit may
  // leave dangling. Contents already being destroyed don't count, so a break is seen even while
  // its object still exists.
  auto left = [&c] {
    return ILiveContent::Count<ISlotContent>(
        [&c](ISlotContent* s) { return s->gameObject()->name == c.name && !s->destroying(); });
  };
  int score = session().score;
  Tap(0, 0);
  if (c.listens) {
    EXPECT_EQ(left(), 0) << "the first hit breaks it";
    EXPECT_EQ(ShownAt(1, 0), std::vector<int>{500});
    EXPECT_EQ(session().score, score + 20 + 500);
    return;
  }
  EXPECT_EQ(left(), 1) << "deaf to matches next to it";
  EXPECT_EQ(session().score, score + 20);
  // Read again so that the bomb's gain is measured apart from the 20 points of the tapped pair.
  score = session().score;
  FireLineBomb(3, 0);
  EXPECT_EQ(left(), 0) << "the bomb's wave breaks it";
  // A lower bound: the obstacle gives 500, and anything else the shot scores comes on top.
  EXPECT_GE(session().score, score + 500);
}

// The last argument names each case after its content. GoogleTest accepts only unique names of
// letters, digits and underscores here, so a new row must keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, OneHit,
                         testing::Values(OneHitCase{"StoneChip", false, true}, OneHitCase{"BanhNuong", false, true},
                                         OneHitCase{"StoneBlock", true, false},
                                         OneHitCase{"MonkeyStatue", false, false}),
                         [](const testing::TestParamInfo<OneHitCase>& info) { return std::string(info.param.name); });

const char* kTimer =
    R"(<goal type="StarsGoal" /><goal type="TimerGoal"><param name="timer" value="30" color="100" /></goal>)";

class ClockTest : public ContentTest {
 protected:
  // The timer's seconds as they are right after the clock has heard the tap's match.
  int TimeAtTheMatch() {
    // The level must have a timer goal, as the front of an empty list is undefined. The time is
    // set to 30 just before the tap, so whatever ran off while the level started doesn't count.
    TimerGoal* timer = ILiveContent::GetAll<TimerGoal>().front();
    timer->time = 30;
    int seen = -1;
    // Reading inside the event keeps the countdown during the rest of the tap out of the result.
    // Only the first matching hit is kept; if none comes, the method returns -1.
    Project::onHitSolution.Add([&seen, timer](HitContext* c) {
      if (c->reason == HitReason::Matching && seen < 0) seen = timer->time;
    });
    Tap(0, 0);
    return seen;
  }
};

TEST_F(ClockTest, AMatchNextToItGivesTheTimerTenSecondsAndBreaksIt) {
  Start(Design({"41253", "42143", "51253", "52143", "01253", "0S343"}, {{'S', ChipContent("Clock")}}, kTimer));
  ASSERT_EQ(ILiveContent::Count<TimerGoal>(), 1);
  EXPECT_EQ(TimeAtTheMatch(), 40);
  EXPECT_EQ(At<Clock>(1, 0), nullptr) << "broken by that one hit";
  EXPECT_EQ(ShownAt(1, 0), std::vector<int>{500});
}

// The clock hears the match itself, so the timer goes from 30 to 40 although the clock is not
// broken.
TEST_F(ClockTest, TheTimeIsGivenEvenWhenACoverTakesTheHit) {
  Start(Design({"41253", "42143", "51253", "52143", "01253", "0S343"},
               {{'S', Modifier("Cloud", {{"layer", 2}}) + ChipContent("Clock")}}, kTimer));
  EXPECT_EQ(TimeAtTheMatch(), 40);
  EXPECT_NE(At<Clock>(1, 0), nullptr) << "the cloud took the hit";
}

TEST_F(ContentTest, SandIsDrawnAsOneOutlineRedrawnWithoutEachBrokenPiece) {
  // Sand at (1, 0), touched by the pair of 0 chips, and at (2, 1), touched by nothing.
  Start(
      Design({"41253", "42143", "51253", "52143", "01B53", "0S343"}, {{'S', Block("BaiCat")}, {'B', Block("BaiCat")}}));
  ASSERT_TRUE(BaiCat::renderer.IsPresent());
  EXPECT_EQ(BaiCat::renderer->slots.size(), 2u);
  Tap(0, 0);
  EXPECT_EQ(At<BaiCat>(1, 0), nullptr);
  // Checked again before use, since redrawing may have replaced or dropped the shared renderer.
  ASSERT_TRUE(BaiCat::renderer.IsPresent());
  EXPECT_EQ(BaiCat::renderer->slots, std::vector<int2>{int2(2, 1)});
}

// Three layers, one tap each: 3 to 2 keeps box_1, the second tap switches to box_2, and the third
// breaks it.
TEST_F(ContentTest, APuzzleBoxKeepsItsLookThenShowsTheSecondStateThenBreaks) {
  Start(PairsBeside(ChipContent("PuzzleBox", {{"layer", 3}})));
  PuzzleBox* box = At<PuzzleBox>(1, 0);
  ASSERT_NE(box, nullptr);
  PuzzleBoxAnim* anim = box->GetComponentInChildren<PuzzleBoxAnim>(true);
  ASSERT_NE(anim, nullptr);
  Tap(0, 0);
  EXPECT_EQ(box->layer(), 2);
  EXPECT_EQ(anim->state, PuzzleBoxAnim::State::box_1);
  Tap(0, 0);
  EXPECT_EQ(anim->state, PuzzleBoxAnim::State::box_2);
  ASSERT_TRUE(anim->skeleton);
  ASSERT_TRUE(anim->skeleton->GetCurrent(0));
  // The state is only the component's own field; track 0 of the skeleton shows that the animation
  // is really playing, and looping.
  EXPECT_EQ(anim->skeleton->GetCurrent(0)->name(), "box_2");
  EXPECT_TRUE(anim->skeleton->GetCurrent(0)->loop);
  Tap(0, 0);
  EXPECT_EQ(At<PuzzleBox>(1, 0), nullptr);
  // ShownAt was not read between the taps, so the numbers of all three come together: 0 for each
  // of the two layers, then 500 for the break.
  EXPECT_EQ(ShownAt(1, 0), (std::vector<int>{0, 0, 500}));
}

}  // namespace
