// The level rule's mode machine on real frames: the order of the modes, the end of a level
// (goals, moves, the out-of-moves offer, the bookings), the banner, the booster turn, the shuffle
// and the move adjustment at level start.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/contents/SimpleChip.h"
#include "board/session/ControlAssistant.h"
#include "board/session/GameState.h"
#include "board/session/IBoosterRunner.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/UserProfile.h"
#include "kit/profile/UserUtils.h"
#include "tests/board/RuleFixture.h"

using rule_test::Board;
using rule_test::FlagGoal;
using rule_test::RuleTest;
using PM = PlayingMode;

namespace {

// Plays the rule on boards written as text, top row first, so (0, 3) is the first letter of the
// first row. The tests start a level with Play, step frames until a mode or the end is reached,
// and compare the recorded modes and shell calls with the expected ones.
class LevelRuleTest : public RuleTest {
 protected:
  // A 4 x 4 board with generators on top; (0, 3)-(1, 3) is a red pair, (0, 0)-(1, 0) a yellow
  // pair, (2, 1)-(3, 1) a green pair.
  static std::string FullBoard() { return Board({"RRGB", "GBYR", "BYGG", "YYRB"}, true); }

  // Taps and lets the board settle back in Wait; the modes the move went through.
  std::vector<PM> Move(int x, int y) {
    // Taken before the tap because the tap records a mode change of its own, which has to be part
    // of the returned list.
    const size_t before = modes.size();
    EXPECT_TRUE(rule->Tap(x, y)) << "tap at " << x << ", " << y;
    // The size check keeps the run from stopping in the very Wait the tap started from. A move
    // that ends the level never returns to Wait, so a missing rule or a session that no longer
    // plays stops the run too. The rule is tested first because its mode cannot be read once it is
    // gone.
    RunUntil([&] { return !rule || (rule->mode == PM::Wait && modes.size() > before) || !session->isPlaying; });
    Frames(2);  // the Wait steps after the switch
    return ModesSince(before);
  }

  // A red group that is worth the third star: three red chips at the bottom left.
  static std::string WinningBoard() { return Board({"GBYG", "BYGB", "RYBY", "RRGB"}); }
  // A chip is worth 10 points here, so the group of three reaches 30, which is exactly the third
  // star. A pair would stop at 20, the second star.
  static constexpr const char* kCheapStars = R"(star1="10" star2="20" star3="30")";
};

TEST_F(LevelRuleTest, TheModesOfAMoveFollowTheFirstGravity) {
  Play(Design(FullBoard()));
  EXPECT_EQ(rule->mode, PM::NA) << "the field is built first";
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  // The start sets Gravity without an event; the board settles and the player may tap.
  EXPECT_EQ(modes, (std::vector<PM>{PM::Shuffle, PM::TargetChecking, PM::ResourceChecking, PM::Wait}));
  EXPECT_TRUE(session->isPlaying);
  EXPECT_FALSE(rule->disableClick);

  // A tap: the tap's own mode change, the switch to its pipeline, no reactions, then the board
  // falls, is checked and waits again.
  EXPECT_EQ(Move(0, 3), (std::vector<PM>{PM::Matching, PM::Matching, PM::Reaction, PM::Gravity, PM::Shuffle,
                                         PM::TargetChecking, PM::ResourceChecking, PM::Wait}));
  // The design grants 25 moves when no count is given, and one tap costs one.
  EXPECT_EQ(session->GetMovesCount(), 24);
  // Two red chips at 10 points each; the refill that follows adds nothing to the score.
  EXPECT_EQ(session->Score(), 20);
  EXPECT_EQ(rule->matchDateMemory, rule->matchDate);
  EXPECT_EQ(int(Slot::all.size()), 16);
  for (auto& [position, slot] : Slot::all) EXPECT_TRUE(slot->chip()) << "refilled at " << position.ToString();
}

// Starting a session runs its rule, once: one session routine builds one field, one input
// routine is asked for; a start without a session plays the selected design.
TEST_F(LevelRuleTest, StartingASessionRunsItsRuleOnce) {
  engine::GameObject::Create("Input")->AddComponent<ControlAssistant>();
  Play(Design(FullBoard()));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  // Counting from here leaves out the calls made while the board settled. Ten frames then have to
  // give ten calls; a second input routine would give twenty.
  const int before = rule->controls;
  Frames(10);
  EXPECT_EQ(rule->controls - before, 10) << "one input routine hands the rule every frame";
  EXPECT_EQ(int(Slot::all.size()), 16);
  EXPECT_EQ(ILiveContent::Count<Slot>(), 16) << "one field";
  // A rule started twice would have recorded these start modes a second time.
  EXPECT_EQ(modes, (std::vector<PM>{PM::Shuffle, PM::TargetChecking, PM::ResourceChecking, PM::Wait}));
  EXPECT_TRUE(rule->Tap(0, 3));
  // The move count is part of the condition so that the run ends in the Wait after the paid move,
  // not in the one before it.
  ASSERT_TRUE(RunUntil([&] { return session->GetMovesCount() == 24 && rule->mode == PM::Wait; }));

  // The level is left; the start button then plays the selected design.
  sessions->Quit();
  Frames(2);
  EXPECT_EQ(ILiveContent::Count<Slot>(), 0);
  // Seven moves instead of the usual 25, so the move count checked further down tells which design
  // was played.
  LevelDesign::selected = Design(Board({"RRGB", "GBYR", "BYGG", "YYRB"}), "moves=\"7\"");
  // The empty pointer is typed as a session to ask for the start without one, which falls back on
  // the design selected above.
  sessions->StartSession(std::shared_ptr<SessionInfo>());
  ASSERT_TRUE(SessionInfo::current);
  EXPECT_NE(SessionInfo::current, session);
  // The fixture still points at the level that was left. Both session and rule have to be set to
  // the new ones before the next run, since the helpers and the checks read them.
  session = SessionInfo::current;
  rule = dynamic_cast<rule_test::TestRule*>(session->rule.get());
  ASSERT_TRUE(rule);
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  const int again = rule->controls;
  Frames(10);
  EXPECT_EQ(rule->controls - again, 10) << "the input follows the new rule";
  EXPECT_EQ(session->GetMovesCount(), 7);
  EXPECT_TRUE(session->isPlaying);
  EXPECT_EQ(ILiveContent::Count<Slot>(), 16);
}

// Gravity stands for the busy modes here. A direct mode change, a failure request and a tap all
// come during it, and none may change the mode, add an event or cost a move.
TEST_F(LevelRuleTest, AModeChangeIsRefusedOutsideWait) {
  Play(Design(FullBoard()));
  ASSERT_TRUE(RunUntilMode(PM::Gravity));
  const size_t before = modes.size();
  rule->SetMode(PM::Matching);
  EXPECT_EQ(rule->mode, PM::Gravity);
  rule->Fail();
  EXPECT_EQ(rule->mode, PM::Gravity);
  EXPECT_EQ(modes.size(), before);
  EXPECT_FALSE(rule->Tap(0, 3));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  // The count is still the full 25, so the refused tap was not paid for.
  EXPECT_EQ(session->GetMovesCount(), 25);
}

TEST_F(LevelRuleTest, AFailureAskedForInWaitEndsTheLevelAtTheNextCheck) {
  Play(Design(FullBoard()));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  const size_t before = modes.size();
  // In Wait the request is accepted but only noted; the rule acts on it in a later step. That is
  // why the recorded modes stay the same right after the call and YouLose is the single entry that
  // follows.
  rule->Fail();
  EXPECT_EQ(modes.size(), before) << "no event of its own";
  ASSERT_TRUE(RunUntilOver());
  EXPECT_EQ(ModesSince(before), std::vector<PM>{PM::YouLose});
  EXPECT_EQ(shell.calls, std::vector<std::string>{"OnGameLose"});
}

// One combination of the goal's two flags and the ending it must lead to. The name becomes part of
// the test name, so it has to be unique and made of letters, digits and underscores.
struct GoalCase {
  const char* name;
  bool complete, failed;
  std::vector<PM> ending;  // the modes from the first goal check on
  const char* flow;
};

class GoalOutcome : public LevelRuleTest, public testing::WithParamInterface<GoalCase> {};

TEST_P(GoalOutcome, TheGoalCheckDecidesTheEnd) {
  const GoalCase c = GetParam();
  // The flags are static and must be set before Play, because the first goal check comes before
  // the first Wait and already decides the level. No tap is needed in these cases.
  FlagGoal::complete = c.complete;
  FlagGoal::failed = c.failed;
  Play(Design(FullBoard(), "", R"(<goal type="FlagGoal" />)"));
  ASSERT_TRUE(RunUntilOver());
  // Entry 0 is the Shuffle of the start, so the slice from 1 begins with TargetChecking.
  EXPECT_EQ(ModesSince(1), c.ending);
  EXPECT_EQ(shell.calls, std::vector<std::string>{c.flow});
  EXPECT_TRUE(Slot::all.empty());
}

// With both flags set the failure is decisive and the win is not reached. Only the completed goal
// passes through Bonus, between the check and YouWin.
INSTANTIATE_TEST_SUITE_P(
    Goals, GoalOutcome,
    testing::Values(GoalCase{"failed_wins_over_complete", true, true, {PM::TargetChecking, PM::YouLose}, "OnGameLose"},
                    GoalCase{"failed", false, true, {PM::TargetChecking, PM::YouLose}, "OnGameLose"},
                    GoalCase{"complete", true, false, {PM::TargetChecking, PM::Bonus, PM::YouWin}, "OnGameWin"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRuleTest, OutOfMovesWithGoalsUnmetIsLostAfterTheDeclinedOffer) {
  // A new record has no statistic for level 3, so the one failed and one total attempt found below
  // both come from this run.
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  Play(Design(FullBoard(), R"(moves="1")"));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  ASSERT_TRUE(rule->Tap(0, 3));
  ASSERT_TRUE(RunUntilOver());
  // The earlier modes of the move are left out. Stepping back four entries is always in range, as
  // the start alone records four.
  const std::vector<PM> ending(modes.end() - 4, modes.end());
  EXPECT_EQ(ending, (std::vector<PM>{PM::Shuffle, PM::TargetChecking, PM::ResourceChecking, PM::YouLose}));
  // The order matters: the offer comes first, during ResourceChecking, and the loss is shown only
  // after it has been declined.
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"OnPopupOutOfMove", "OnGameLose"}));
  EXPECT_EQ(shell.GetBearState(), BearState::thua1_1);
  const User::LevelStatistic* st = CurrentUser::main()->sessions.Find(3);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->failedCount, 1);
  EXPECT_EQ(st->totalCount, 1);
  EXPECT_EQ(st->successedCount, 0);
  EXPECT_EQ(GameState::ContinuousLossCount, 1);
}

TEST_F(LevelRuleTest, WithoutAnOfferRunningOutOfMovesLosesAtOnce) {
  Play(Design(FullBoard(), R"(moves="1")"));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  // The rule exists only after Play, and the offer has to be gone before the last move is spent,
  // so this is set between the two.
  rule->movesOfferCount = 0;
  ASSERT_TRUE(rule->Tap(0, 3));
  ASSERT_TRUE(RunUntilOver());
  EXPECT_EQ(shell.calls, std::vector<std::string>{"OnGameLose"});
}

TEST_F(LevelRuleTest, BoughtMovesLetThePlayerGoOn) {
  // The offer closes a second later with three moves bought.
  engine::RoutineHandle popup;
  int offers = 0;
  // The callback is taken by value so that it lives in the coroutine's own frame during the wait.
  // A reference would be left hanging as soon as the outOfMoves handler returned.
  auto buy = [&](std::function<void()> onClose) -> engine::Routine {
    co_await engine::Seconds(1);
    // The moves are added before the callback runs, because closing is what lets the rule go on
    // and it must then find moves left: 0 + 3 = 3.
    for (int i = 0; i < 3; ++i) SessionInfo::current->AddMove();
    onClose();
  };
  shell.outOfMoves = [&](std::function<void()> onClose) {
    // The count has to end at 1, which shows that the rule does not ask again while it waits in
    // ResourceChecking.
    ++offers;
    popup = field->StartCoroutine(buy(std::move(onClose)));
  };
  Play(Design(FullBoard(), R"(moves="1")"));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  ASSERT_TRUE(rule->Tap(0, 3));
  ASSERT_TRUE(RunUntilMode(PM::ResourceChecking));
  // These frames must fit inside the popup's one second; a longer run would find the rule already
  // past ResourceChecking.
  Frames(30);
  EXPECT_EQ(rule->mode, PM::ResourceChecking) << "the rule waits for the popup";
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(session->GetMovesCount(), 3);
  EXPECT_EQ(rule->eachMoveReaction, 3);
  EXPECT_EQ(shell.GetBearState(), BearState::buon1_3);
  // This handler takes the place of the recorded popup call, so an empty list means that neither a
  // loss nor a win was shown.
  EXPECT_TRUE(shell.calls.empty());
  EXPECT_TRUE(session->isPlaying);
}

TEST_F(LevelRuleTest, AWinBooksTheStatisticAndStoresThePlayerRecord) {
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  // Two lost attempts with a best score of 10 are booked beforehand, so the win has to add to
  // them: total 2 + 1 = 3, successes 0 + 1 = 1, failures still 2, and the best score rises from 10
  // to 30.
  CurrentUser::main()->UpdateLevelStatistic(3, [](User::LevelStatistic& st) {
    st.totalCount = 2;
    st.failedCount = 2;
    st.bestScore = 10;
  });
  // The profiles must be set up before userProfile is used on the next line.
  ProfileManager::init("rule-test", "rule-test-salt", 4711);
  ProfileManager::userProfile->SetLiveDown(true);
  // This and the live-down flag start at the opposite of what a win leaves behind, so the checks
  // below cannot pass on default values.
  GameState::ContinuousLossCount = 4;
  Play(Design(WinningBoard(), kCheapStars));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  // The text need not be a real saved session; only the key's removal at the end of the level is
  // checked.
  engine::PlayerPrefs::SetString("lastSession", "kept until the end");
  // The group holds (0, 0), (1, 0) and (0, 1): 3 x 10 = 30 points, the third star with a single
  // move.
  ASSERT_TRUE(rule->Tap(0, 0));
  ASSERT_TRUE(RunUntilOver());

  EXPECT_EQ(shell.calls, std::vector<std::string>{"OnGameWin"});
  EXPECT_EQ(session->Score(), 30);
  const User::LevelStatistic* st = CurrentUser::main()->sessions.Find(3);
  ASSERT_TRUE(st);
  EXPECT_EQ(st->bestScore, 30);
  EXPECT_EQ(st->totalCount, 3);
  EXPECT_EQ(st->successedCount, 1);
  EXPECT_EQ(st->failedCount, 2);
  EXPECT_FALSE(ProfileManager::userProfile->LiveDown());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FirstPass"), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastSession"));
  EXPECT_EQ(GameState::ContinuousWinsCount, 1);
  EXPECT_EQ(GameState::ContinuousLossCount, 0);

  // The record on the device holds the win.
  auto stored = UserUtils::ReadProfileFromDevice();
  EXPECT_EQ(CurrentUser::main()->sessionCount, 1);
  ASSERT_TRUE(stored->sessions.Find(3));
  EXPECT_EQ(stored->sessions.Find(3)->totalCount, 3);
  EXPECT_EQ(stored->sessions.Find(3)->bestScore, 30);
  EXPECT_EQ(stored->sessions.Find(3)->successedCount, 1);

  // The reports of the end of the level.
  std::vector<std::string> events;
  const engine::services::LocalAnalytics::Report* story = nullptr;
  // The names are collected in the order they were reported, so the comparison below also fixes
  // storyMode before level_up.
  for (const auto& r : reports->reports()) {
    events.push_back(r.name);
    if (r.name == "storyMode") story = &r;
  }
  EXPECT_EQ(events, (std::vector<std::string>{"storyMode", "level_up"}));
  ASSERT_TRUE(story);
  // Copied into a map so that the values can be looked up by name, whatever order they were
  // reported in. A missing name makes at() throw and fails the test.
  const std::map<std::string, std::string> params(story->params.begin(), story->params.end());
  EXPECT_EQ(params.at("level"), "3");
  EXPECT_EQ(params.at("usedMoveVrome"), "1");
  EXPECT_EQ(params.at("score"), "30");
  EXPECT_EQ(params.at("status"), "win");
  // Equal to the two attempts booked before this win, not to the new total of 3.
  EXPECT_EQ(params.at("firstWinCount"), "2");
  EXPECT_EQ(params.at("winstreakBoosters"), "0") << "no streak runs";
}

struct EndCase {
  const char* name;
  bool win;
  std::vector<std::string> order;
};

class EndOfLevel : public LevelRuleTest, public testing::WithParamInterface<EndCase> {};

TEST_P(EndOfLevel, ListenersAreDroppedAfterTheEndEvents) {
  const EndCase c = GetParam();
  // Both cases make the same 30-point tap. The lost one has a single move and a second goal whose
  // flags must both be false: the stars are reached, the FlagGoal stays open, and no move is left.
  Play(Design(WinningBoard(), std::string(kCheapStars) + (c.win ? "" : R"( moves="1")"),
              c.win ? R"(<goal type="StarsGoal" />)" : R"(<goal type="StarsGoal" /><goal type="FlagGoal" />)"));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  std::vector<std::string> heard;
  int scores = 0;
  // Added only once the board waits for a tap, so nothing raised during the start is counted.
  Project::onLevelComplete.Add([&] { heard.push_back("complete"); });
  Project::onLevelFailed.Add([&] { heard.push_back("failed"); });
  Project::onLevelEnd.Add([&] { heard.push_back("end"); });
  Project::onScoreChanged.Add([&] { ++scores; });
  ASSERT_TRUE(rule->Tap(0, 0));
  ASSERT_TRUE(RunUntilOver());
  EXPECT_EQ(heard, c.order);
  const int heardScores = scores;
  // Raised by hand after the level is over. A listener that had survived would raise the count or
  // lengthen the list; that both were filled earlier shows the listeners were dropped after the
  // end events, not before.
  Project::onScoreChanged.Invoke();
  Project::onLevelEnd.Invoke();
  EXPECT_EQ(scores, heardScores) << "no listener is left after the level";
  EXPECT_EQ(heard, c.order);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndOfLevel,
                         testing::Values(EndCase{"won", true, {"complete", "end"}},
                                         EndCase{"lost", false, {"failed", "end"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRuleTest, TheLastMovesBannerShowsOnceAtFiveMovesLeft) {
  Play(Design(FullBoard(), R"(moves="7")"));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  std::vector<int> bannersAfterMove;
  for (int move = 0; move < 4; ++move) {
    // New chips fall in after the first move, so the design no longer tells where a group lies.
    // The rule's own search finds one on the current board, and tapping its first slot is enough.
    std::vector<Slot*> group = rule_test::TestRule::Group(nullptr, true);
    ASSERT_FALSE(group.empty());
    Move(group.front()->x(), group.front()->y());
    // A running total, not a count per move. The moves left are 6, 5, 4 and 3, so the total goes
    // from 0 to 1 at five and has to stay 1 afterwards.
    bannersAfterMove.push_back(
        int(std::count(shell.calls.begin(), shell.calls.end(), std::string("ShowLastMoveNoti"))));
  }
  EXPECT_EQ(session->GetMovesCount(), 3);
  EXPECT_EQ(bannersAfterMove, (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(shell.GetBearState(), BearState::buon1_1);
  EXPECT_TRUE(rule->isPlayWarningSound);
}

TEST_F(LevelRuleTest, QueuedBoostersRunInTheirOwnTurnThenTheReactions) {
  std::vector<long> ranAt;
  // A runner that takes two frames for each booster.
  struct TwoFrameRunner : engine::Component, IBoosterRunner {
    // A local struct cannot use the local variables of the test, so it gets a pointer to the list.
    // It must be set before the first booster runs.
    std::vector<long>* ranAt = nullptr;
    // The booster itself is not touched, which lets the test queue empty entries. The frame is
    // noted at the start and two frames pass before the routine ends.
    engine::Routine Run(engine::Ref<IBooster>) override {
      ranAt->push_back(engine::Time::frameCount);
      co_await engine::NextFrame();
      co_await engine::NextFrame();
    }
    std::optional<PlayingMode> BoosterMode() const override { return std::nullopt; }
    void ShowPanel() override {}
  };
  auto* runner = engine::GameObject::Create("Runner")->AddComponent<TwoFrameRunner>();
  runner->ranAt = &ranAt;
  IBoosterRunner::Use(runner);
  Play(Design(FullBoard()));
  ASSERT_TRUE(RunUntilMode(PM::Wait));

  // While a tutorial shows, the queue waits.
  shell.tutShowing = true;
  // Two empty entries are enough, as only the length of the queue and the turns of the runner are
  // checked.
  session->SelectedBoosters.resize(2);
  Frames(10);
  EXPECT_TRUE(ranAt.empty());
  EXPECT_EQ(session->SelectedBoosters.size(), 2u);

  shell.tutShowing = false;
  const size_t before = modes.size();
  // Both halves are needed: the rule is already in Wait while the queue is full, and an empty
  // queue alone would not tell that the turn is over.
  ASSERT_TRUE(RunUntil([&] { return rule->mode == PM::Wait && session->SelectedBoosters.empty(); }));
  const std::vector<PM> turn = ModesSince(before);
  const auto booster = std::find(turn.begin(), turn.end(), PM::Booster);
  ASSERT_NE(booster, turn.end());
  // Compared from the first Booster entry to the end of the list. A second Booster entry would
  // break the match, so both queued boosters have to share one turn, with a single pass of
  // reactions and gravity after it.
  EXPECT_EQ(std::vector<PM>(booster, turn.end()),
            (std::vector<PM>{PM::Booster, PM::Reaction, PM::Gravity, PM::Shuffle, PM::TargetChecking,
                             PM::ResourceChecking, PM::Wait}));
  ASSERT_EQ(ranAt.size(), 2u);
  // The first run yields for two frames, so the second starts two frames later. Runs started
  // together would give 0.
  EXPECT_EQ(ranAt[1] - ranAt[0], 2) << "each booster runs to its end before the next";
  EXPECT_EQ(shell.GetBearState(), BearState::ngacnhien);
}

TEST_F(LevelRuleTest, ADestroyedGravityLockerCannotHoldTheBoard) {
  Play(Design(FullBoard()));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  // The locker list takes this goal as a holder; its flags play no part, only whether its object
  // is alive.
  auto* holder = engine::GameObject::Create("Holder")->AddComponent<FlagGoal>();
  ISlotContent::gravityLockers.emplace_back(holder);
  Frames(20);
  // The start recorded four modes and no Gravity, so a fifth entry has to come from the locker.
  // The check also keeps the step back of five below in range.
  ASSERT_GE(modes.size(), 5u);
  EXPECT_NE(std::find(modes.end() - 5, modes.end(), PM::Gravity), modes.end()) << "a live locker keeps gravity going";
  engine::GameObject::Destroy(holder->gameObject());
  Frames(20);
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
  // The mode count must stand still from here on; a board still held by the dead entry would go on
  // recording changes.
  const size_t settled = modes.size();
  Frames(20);
  EXPECT_EQ(modes.size(), settled);
  EXPECT_EQ(rule->mode, PM::Wait);
}

TEST_F(LevelRuleTest, TheGravityLockersArePurgedEveryThreeSeconds) {
  auto* r = engine::GameObject::Create("Rule")->AddComponent<LevelRule>();
  auto* gone = engine::GameObject::Create("Gone")->AddComponent<FlagGoal>();
  auto* kept = engine::GameObject::Create("Kept")->AddComponent<FlagGoal>();
  ISlotContent::gravityLockers = {gone, kept};
  // Destroying the object does not take its entry out of the list. The dead entry stays until the
  // rule's timer clears it.
  engine::GameObject::Destroy(gone->gameObject());
  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });
  // 170 frames at 1/60 s are about 2.83 s, just short of the purge. The 15 frames after the check
  // bring the total to 185, about 3.08 s, just past it.
  engine::World::Get().Run(170, 1.f / 60.f);
  EXPECT_EQ(ISlotContent::gravityLockers.size(), 2u) << "not before 3 s";
  engine::World::Get().Run(15, 1.f / 60.f);
  // The sink writes into a local list, so it must be removed before the test can end, and the next
  // assertion may return early.
  engine::Log::SetSink({});
  ASSERT_EQ(ISlotContent::gravityLockers.size(), 1u);
  EXPECT_EQ(ISlotContent::gravityLockers[0].get(), kept);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Remove null element in gravity locker to prevent stuck"),
            lines.end());
  // The timer starts again after a purge, so it holds only the small rest beyond 3 s.
  EXPECT_LT(r->curTime, 1.f);
}

// ---- shuffle ----

struct ShuffleCase {
  const char* name;
  std::vector<std::string> rows;
  bool repaints;  // no order of the colours has a move
};

class DeadBoard : public LevelRuleTest, public testing::WithParamInterface<ShuffleCase> {};

// A board without a move may not reach the player: by the first Wait it has to offer one. The
// colour counts before and after tell how that was done, by moving chips or by painting them.
TEST_P(DeadBoard, IsShuffledIntoABoardWithAMoveBeforePlay) {
  const ShuffleCase c = GetParam();
  const int width = int(c.rows[0].size()), height = int(c.rows.size());
  Play(Design(Board(c.rows), "", R"(<goal type="StarsGoal" />)", width, height));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  std::map<ItemColor, int> after;
  for (auto& [position, slot] : Slot::all) after[slot->color()] += 1;
  EXPECT_TRUE(rule->IsThereAnyMoves());
  int colors = 0, chips = 0;
  for (auto& [color, n] : after) {
    ++colors;
    chips += n;
  }
  EXPECT_EQ(chips, width * height);
  // Reordering keeps the colours; only a board no order can save is repainted.
  std::map<ItemColor, int> designed;
  // The place of a letter in this string is used as the colour's number, so the string must follow
  // the order of ItemColor; Y at place 3 is Yellow. The rows may use only these letters, since any
  // other would give no valid place.
  for (const auto& row : c.rows)
    for (char letter : row) designed[static_cast<ItemColor>(std::string("RGBYPO").find(letter))] += 1;
  // Two red and two green chips can be laid out as pairs, so their counts stay. R, G and B once
  // each have no pair in any order, so a move needs a colour to appear twice and the counts must
  // change.
  EXPECT_EQ(after != designed, c.repaints);
  for (auto& [position, slot] : Slot::all)
    EXPECT_EQ(slot->chip()->transform()->localPosition, engine::Vector3::zero()) << "placed at once";
}

INSTANTIATE_TEST_SUITE_P(Boards, DeadBoard,
                         testing::Values(ShuffleCase{"reordered", {"RG", "GR"}, false},
                                         ShuffleCase{"repainted", {"RGB"}, true},
                                         ShuffleCase{"repainted_column", {"R", "G", "B", "Y"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRuleTest, AShuffleWithoutAChipToMoveReportsFailure) {
  // Every slot is empty: nothing can be reordered or repainted.
  Play(Design(Board({"__", "__"}), "", R"(<goal type="StarsGoal" />)", 2, 2));
  // Waits only until the four slots exist and not for a mode, then calls Shuffle directly to read
  // its result.
  ASSERT_TRUE(RunUntil([&] { return Slot::all.size() == 4; }));
  EXPECT_FALSE(rule->Shuffle(true));
}

// ---- the move adjustment at level start ----

struct AdjustCase {
  const char* name;
  int playerLevelAbove;           // levels 1 .. n won, so the player's level is n + 1
  std::vector<int> failedBefore;  // failedCount of levels 19, 18, ... (missing: no statistic)
  int stored;                     // "ModifiedMoveLevel20" before the start; 0: none
  int designMoves;
  int expected;
  bool storesIt;
};

class MoveAdjustment : public LevelRuleTest, public testing::WithParamInterface<AdjustCase> {};

TEST_P(MoveAdjustment, FollowsThePlayersRecentResults) {
  const AdjustCase c = GetParam();
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  // A best score above zero makes a level count as won. Wins on levels 1 to 19 put the player at
  // level 20, the level under test; wins on 1 to 9 put the player at 10.
  for (int level = 1; level <= c.playerLevelAbove; ++level)
    CurrentUser::main()->UpdateLevelStatistic(level, [](User::LevelStatistic& st) { st.bestScore = 100; });
  for (size_t i = 0; i < c.failedBefore.size(); ++i)
    CurrentUser::main()->UpdateLevelStatistic(19 - int(i), [&](User::LevelStatistic& st) {
      st.bestScore = 100;
      // Entry 0 belongs to level 19, entry 1 to level 18, and so on, so five entries cover levels
      // 19 down to 15.
      st.failedCount = c.failedBefore[i];
    });
  // Zero leaves the key unwritten, and reading a missing key gives 0 again, so the last check
  // works for both kinds of case.
  if (c.stored) engine::PlayerPrefs::SetInt("ModifiedMoveLevel20", c.stored);
  // The session is only built, not started. The records and the stored count have to be in place
  // by now, because the adjustment called next reads them.
  SessionInfo::current = std::make_shared<SessionInfo>(
      Design(FullBoard(), "number=\"20\" moves=\"" + std::to_string(c.designMoves) + "\""));
  SessionInfo::current->rule->ModifyMoveCountByUserLevel();
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), c.expected);
  // A newly adjusted count must be stored under the level's key. Otherwise the key keeps what it
  // held before, 17 or nothing.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ModifiedMoveLevel20"), c.storesIt ? c.expected : c.stored);
}

// No failures on the five levels before take five moves, 25 - 5 = 20; three failures give five, 25
// + 5 = 30; two leave 25. A stored 17 is used instead of working out 20 again. With a design of 4
// moves, 4 - 5 would be -1, so the result is held at 1.
INSTANTIATE_TEST_SUITE_P(Players, MoveAdjustment,
                         testing::Values(AdjustCase{"player_at_level_10_keeps_the_design", 9, {}, 0, 25, 25, false},
                                         AdjustCase{
                                             "five_first_try_wins_take_moves", 19, {0, 0, 0, 0, 0}, 0, 25, 20, true},
                                         AdjustCase{"many_losses_give_moves", 19, {3, 0, 0, 0, 0}, 0, 25, 30, true},
                                         AdjustCase{"few_losses_change_nothing", 19, {2, 0, 0, 0, 0}, 0, 25, 25, false},
                                         AdjustCase{"a_stored_count_is_used", 19, {0, 0, 0, 0, 0}, 17, 25, 17, false},
                                         AdjustCase{"never_below_one_move", 19, {0, 0, 0, 0, 0}, 0, 4, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelRuleTest, ThePraiseFollowsThePointsGainedSinceTheLastWait) {
  // The stars lie far above the points scored here, so the large gain cannot reach one of them.
  Play(Design(FullBoard(), R"(star1="5000" star2="6000" star3="9000")"));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  // The Wait steps note the score the next gain is measured from. Points added before that would
  // count as already seen, and the pair's 20 would be too few for praise.
  Frames(2);
  session->AddScorePoint(1980);  // with the pair below: 2000 points
  Move(0, 3);
  EXPECT_EQ(shell.calls, std::vector<std::string>{"Feedback Amazing"});
  // The gain is measured from the score the first move left, not from zero. The total is above
  // 2000 by now, yet this move alone adds too little, so the list keeps its single entry.
  Move(0, 0);
  EXPECT_EQ(shell.calls, std::vector<std::string>{"Feedback Amazing"}) << "20 points say nothing";
  EXPECT_EQ(rule->prevScore, session->Score());
}

}  // namespace
