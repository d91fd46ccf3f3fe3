// The run script's `tap X Y` in the real game: a touch on that board slot through the input a
// player uses, and clear errors for coordinates that name no slot.
#include <gtest/gtest.h>

#include "board/slots/Slot.h"
#include "flow/scenes/game/RoadGame.h"
#include "rule/MatchClickRule.h"

namespace {

using morvi_test::RoadGame;

TEST_F(RoadGame, TapXYTouchesThatSlotAGroupSpendsAMoveAndALoneChipNone) {
  Enter(1);
  PlayUntilFirstTap();
  SessionInfo* session = SessionInfo::current.get();
  const int moves = session->GetMovesCount();
  const auto groups = MatchClickRule::FindMoves();
  ASSERT_FALSE(groups.empty());
  Slot* group = groups.front().front();
  const int2 at = group->position;
  Run({"tap " + std::to_string(at.x) + " " + std::to_string(at.y), "wait 1.5"});
  EXPECT_EQ(session->GetMovesCount(), moves - 1);
  EXPECT_GT(session->Score(), 0);
  // A slot in no group: the touch lands, nothing is spent.
  Slot* lone = nullptr;
  for (auto& [pos, slot] : Slot::all) {
    bool grouped = false;
    for (const auto& g : MatchClickRule::FindMoves())
      for (Slot* s : g) grouped = grouped || s == slot.get();
    if (slot && !grouped) {
      lone = slot.get();
      break;
    }
  }
  if (!lone) GTEST_SKIP() << "every slot is in a group on this board";
  Run({"tap " + std::to_string(lone->position.x) + " " + std::to_string(lone->position.y), "wait 1"});
  EXPECT_EQ(session->GetMovesCount(), moves - 1);
}

struct BadTap {
  const char* line;
  const char* error;  // a part of the error; at load or while running
};

class BadTapTest : public RoadGame, public testing::WithParamInterface<BadTap> {};

TEST_P(BadTapTest, FailsNamingWhatIsWrong) {
  Enter(1);
  PlayUntilFirstTap();
  ScriptRunner runner;
  runner.SetLines({"wait 0.1", GetParam().line});
  int guard = 0;
  while (!runner.Tick() && guard++ < 600) Step();
  ASSERT_TRUE(runner.failed());
  EXPECT_EQ(runner.errorLine(), 2);
  EXPECT_NE(runner.error().find(GetParam().error), std::string::npos) << runner.error();
}

INSTANTIATE_TEST_SUITE_P(Lines, BadTapTest,
                         testing::Values(BadTap{"tap 40 40", "no board slot at (40, 40)"},
                                         BadTap{"tap -1 0", "no board slot at (-1, 0)"},
                                         BadTap{"tap 1.5 2", "two whole numbers"},
                                         BadTap{"tap x 2", "two whole numbers"}, BadTap{"tap 3", "tap"}));

}  // namespace
