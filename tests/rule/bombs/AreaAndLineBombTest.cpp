/*
 * Sets off area bombs and line bombs on small boards of plain chips and checks which slots the
 * explosion announces, which chips go and when, and that the gravity lockers are released. Board()
 * comes first, since it also starts the recording that Explosions() reads. Most tests then place a
 * bomb, let half a second pass so that it has appeared, call Explode() and run frames before
 * looking at the result. The last test needs no board and looks only at the flags that Init()
 * sets.
 */
#include <map>
#include <memory>
#include <utility>

#include "board/contents/IBigObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "kit/anim/AnimatorController.h"
#include "rule/bombs/CrossGrayBomb.h"
#include "rule/bombs/GrayBomb.h"
#include "tests/rule/bombs/BombFixture.h"

namespace bomb_test {
namespace {

class AreaBombTest : public BombTest {};

TEST_F(AreaBombTest, InACornerHitsItsThreeNeighboursInOneContext) {
  Board(4, 4);
  auto* bomb = Place<GrayBomb>("GrayBomb", 0, 0);
  ASSERT_NE(bomb, nullptr);
  // The raw pointer must not be used once the bomb is destroyed; this reference reads null then,
  // which is how the end of the test sees that the bomb is gone.
  engine::Ref<GrayBomb> alive(bomb);
  Seconds(0.5f);  // the bomb finishes appearing
  const int scoreBefore = SessionInfo::current->score;
  bomb->Explode();
  Seconds(1.f);

  auto explosions = Explosions();
  ASSERT_EQ(explosions.size(), 1u);
  // The bomb's own slot (0,0) is not part of the group.
  EXPECT_EQ(Sorted(explosions[0].group), Sorted({int2(1, 0), int2(0, 1), int2(1, 1)}));
  auto chips = PlainChips();
  for (int2 p : {int2(1, 0), int2(0, 1), int2(1, 1)}) EXPECT_FALSE(Has(chips, p)) << p.x << "," << p.y;
  EXPECT_TRUE(Has(chips, int2(2, 0)));
  EXPECT_TRUE(Has(chips, int2(2, 2)));
  // The bomb's own reward and the three chips' rewards.
  EXPECT_EQ(SessionInfo::current->score - scoreBefore, 500 + 3 * 10);
  // Done, the bomb goes for good: its clips and state machine would not come back clean from a
  // pool.
  EXPECT_TRUE(alive.get() == nullptr);
  EXPECT_EQ(pools->bombPool.Count(), 0);
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

TEST_F(AreaBombTest, HitsANeighbouringBigObjectOnceThroughItsRoot) {
  Board(5, 5);
  auto* box = Content::Emit<IBigObject>(std::string("BigBlockNHits"));
  ASSERT_NE(box, nullptr);
  box->BigSetup(Slot::HasSlot(3, 2), true);  // covers (3,2) (4,2) (3,3) (4,3)
  auto* bomb = Place<GrayBomb>("GrayBomb", 2, 2);
  Seconds(0.5f);
  bomb->Explode();
  Seconds(1.f);

  auto explosions = Explosions();
  ASSERT_EQ(explosions.size(), 1u);
  // The bomb at (2,2) has eight neighbours, and (3,2) and (3,3) both belong to the box. The box is
  // listed once, under its root (3,2), so the group holds 8 - 2 + 1 = 7 slots.
  const auto& group = explosions[0].group;
  EXPECT_EQ(std::count(group.begin(), group.end(), int2(3, 2)), 1);
  EXPECT_FALSE(Has(group, int2(3, 3)));
  EXPECT_FALSE(Has(group, int2(2, 2)));
  EXPECT_EQ(group.size(), 7u);  // six plain neighbours and the big object's root
}

TEST_F(AreaBombTest, TappedWhileAppearingWaitsForItsStartBeforeExploding) {
  Board(3, 3);
  auto* bomb = Place<GrayBomb>("GrayBomb", 1, 1);
  bomb->Explode();  // still in its start state
  EXPECT_FALSE(bomb->isStart);
  // Three frames are 0.05 s, too short for the bomb to finish appearing, so the early call must
  // not have announced anything yet.
  Frames(3);
  EXPECT_TRUE(Explosions().empty());
  Seconds(1.f);
  ASSERT_EQ(Explosions().size(), 1u);
  EXPECT_EQ(Explosions()[0].group.size(), 8u);
}

TEST_F(AreaBombTest, AnEndStateThatNeverReportsItsEndDoesNotFreezeTheLevel) {
  // Each row spoils one half of the event and keeps the other, so neither clip tells the bomb that
  // its end state is over.
  struct Row {
    const char* name;
    const char* event;  // the end clip's only event
    const char* logSays;
  };
  const Row rows[] = {
      {"misnamed state", R"({ "time": 0.15, "function": "OnComplete", "parameter": "ned" })", "did not report its end"},
      {"misnamed function", R"({ "time": 0.15, "function": "OnCompleet", "parameter": "end" })",
       "did not report its end"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Board(3, 3);
    auto* bomb = Place<GrayBomb>("GrayBomb", 1, 1);
    ASSERT_NE(bomb, nullptr);
    Seconds(0.5f);
    auto clip = engine::AnimationClip::Parse(
        std::string(R"({ "name": "Bomb_end", "length": 0.15, "loop": false, "events": [ )") + row.event + " ] }",
        "Bomb_end.json");
    bomb->GetComponent<engine::Animator>()->AddState("end", clip);
    std::vector<std::string> warnings;
    engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
      // Exactly one line is expected below, so an unrelated warning during the explosion fails the
      // test too.
      if (level >= engine::LogLevel::Warn) warnings.push_back(line);
    });
    bomb->Explode();
    // The clip's 0.15 s, the watchdog's margin of 1 s, and a little more.
    Seconds(0.15f + AnimatorController::kWaitMargin + 0.3f);
    // The sink holds a reference to this row's warnings, so it is removed before the ASSERTs,
    // which leave the test at once when they fail.
    engine::Log::SetSink({});
    // The bomb went off and the board was freed for the next move.
    ASSERT_EQ(Explosions().size(), 1u);
    EXPECT_EQ(Explosions()[0].group.size(), 8u);
    EXPECT_TRUE(ISlotContent::gravityLockers.empty());
    ASSERT_EQ(warnings.size(), 1u) << testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("GrayBomb: the state \"end\" " + std::string(row.logSays)), std::string::npos)
        << warnings[0];
    // The next row needs a fresh world, with the previous board and its listener gone. Ending on
    // SetUp() also leaves a world for the test's own final TearDown().
    contexts.clear();
    TearDown();
    SetUp();
  }
}

class LineBombTest : public BombTest {
 protected:
  // The frame (counted from the explosion) in which each slot's chip was hit.
  std::map<std::pair<int, int>, int> HitFrames(int frames) {
    std::map<std::pair<int, int>, int> hitAt;
    for (int f = 1; f <= frames; ++f) {
      Frames(1);
      for (const auto& [pos, s] : Slot::all) {
        IChip* c = s->chip();
        // A chip counts from the frame its destruction starts, and an empty slot counts as well,
        // so a chip that vanishes between two samples is still noticed.
        const bool hit = !c || c->destroying();
        // A hit slot stays hit in later frames, so only its first frame is kept.
        if (hit && !hitAt.contains({pos.x, pos.y})) hitAt[{pos.x, pos.y}] = f;
      }
    }
    return hitAt;
  }
};

TEST_F(LineBombTest, HorizontalHitsItsRowOutwardsOneCellEachStep) {
  Board(7, 5);
  auto* bomb = Place<CrossGrayBomb>("CrossGrayBomb", 3, 2);
  bomb->Init(CrossGrayBomb::Direction::Ngang);
  Seconds(0.5f);
  bomb->Explode();
  auto hitAt = HitFrames(90);

  auto explosions = Explosions();
  ASSERT_EQ(explosions.size(), 1u);
  std::vector<int2> row;
  // Unlike an area bomb, a line bomb lists its own slot, here (3,2), so all seven cells of the row
  // are expected.
  for (int x = 0; x < 7; ++x) row.push_back({x, 2});
  EXPECT_EQ(Sorted(explosions[0].group), Sorted(row));
  for (const auto& [pos, s] : Slot::all) {
    const bool onTheRow = pos.y == 2;
    EXPECT_TRUE(onTheRow || !hitAt.contains({pos.x, pos.y})) << pos.x << "," << pos.y;
  }
  // Both sides at once, one cell further every 0.06 s.
  ASSERT_TRUE(hitAt.contains({2, 2}) && hitAt.contains({4, 2}) && hitAt.contains({0, 2}) && hitAt.contains({6, 2}));
  // The lookup would insert a zero for a missing slot; the check above makes sure that these four
  // are present.
  auto at = [&](int x, int y) { return hitAt[std::make_pair(x, y)]; };
  EXPECT_EQ(at(2, 2), at(4, 2));
  EXPECT_EQ(at(0, 2), at(6, 2));
  // From one cell away to three is two steps: 2 * 0.06 s * 60 = 7.2 frames. With the tolerance of
  // 2, whole differences from 6 to 9 pass.
  EXPECT_NEAR(at(0, 2) - at(2, 2), 2 * 0.06f * 60, 2);
}

TEST_F(LineBombTest, VerticalHitsItsColumn) {
  Board(5, 6);
  auto* bomb = Place<CrossGrayBomb>("CrossGrayBomb", 1, 0);
  bomb->Init(CrossGrayBomb::Direction::Doc);
  Seconds(0.5f);
  bomb->Explode();
  Seconds(1.5f);
  auto explosions = Explosions();
  ASSERT_EQ(explosions.size(), 1u);
  std::vector<int2> column;
  for (int y = 0; y < 6; ++y) column.push_back({1, y});
  EXPECT_EQ(Sorted(explosions[0].group), Sorted(column));
  auto chips = PlainChips();
  // Starts at 1 because (1,0) held the bomb and not a plain chip.
  for (int y = 1; y < 6; ++y) EXPECT_FALSE(Has(chips, int2(1, y)));
  for (int y = 0; y < 6; ++y) EXPECT_TRUE(Has(chips, int2(0, y)) && Has(chips, int2(2, y)));
  EXPECT_EQ(pools->rocketPool.Count(), 0) << "a line bomb is not parked";
}

TEST_F(LineBombTest, ParallelLinesHitThreeRowsEachSlotOnce) {
  Board(5, 5);
  auto* bomb = Place<CrossGrayBomb>("CrossGrayBomb", 2, 2);
  bomb->Init(CrossGrayBomb::Direction::Ngang);
  // With an offset of 1, rows 1 and 3 are hit along with the bomb's row 2.
  bomb->offset = 1;
  Seconds(0.5f);
  int hits = 0;
  bomb->Explode();
  Seconds(1.5f);
  auto chips = PlainChips();
  for (int x = 0; x < 5; ++x)
    for (int y = 1; y <= 3; ++y) {
      // The outer lines spare the cells in the bomb's own column, so the chips at (2,1) and (2,3)
      // must survive.
      const bool besideTheBomb = x == 2;
      EXPECT_EQ(Has(chips, int2(x, y)), besideTheBomb && y != 2) << x << "," << y;
      hits += Has(chips, int2(x, y)) ? 0 : 1;
    }
  EXPECT_EQ(hits, 13);  // 15 cells less the two beside the bomb; the bomb's own slot counts as gone
}

class LineBombDirectionTest : public morvi_test::WorldTest {};

TEST_F(LineBombDirectionTest, RandomGivesEitherStraightLine) {
  // Init(Random) on a bare bomb: the flags follow the draw's parity.
  engine::GameObject* go = engine::GameObject::Create("Line");
  auto* bomb = go->AddComponent<CrossGrayBomb>();
  int vertical = 0, horizontal = 0;
  // If both lines are equally likely, 40 draws that all give the same one have a chance of 2 in
  // 2^40, so the two checks after the loop do not fail by bad luck.
  for (int i = 0; i < 40; ++i) {
    bomb->Init(CrossGrayBomb::Direction::Random);
    // The field keeps Random and does not take the drawn line, so the result has to be read from
    // the four flags.
    EXPECT_EQ(bomb->direction, CrossGrayBomb::Direction::Random);
    // Together these three checks allow just two outcomes: top and bottom set, or left and right
    // set.
    EXPECT_NE(bomb->top, bomb->right);
    EXPECT_EQ(bomb->top, bomb->bottom);
    EXPECT_EQ(bomb->left, bomb->right);
    (bomb->top ? vertical : horizontal)++;
  }
  EXPECT_GT(vertical, 0);
  EXPECT_GT(horizontal, 0);
  engine::GameObject::Destroy(go);
}

}  // namespace
}  // namespace bomb_test
