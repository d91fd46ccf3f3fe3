// Boosters on a real board: the game's own templates, a built field, the runner stepped by frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "board/BoardHooks.h"
#include "board/IChip.h"
#include "board/ISlotContent.h"
#include "board/LevelRule.h"
#include "board/LevelRuleHooks.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/anim/SkeletonAnimation.h"
#include "kit/Content.h"
#include "kit/CurrentUser.h"
#include "kit/ItemCounter.h"
#include "kit/ProfileAssistant.h"
#include "engine/ui/Label.h"
#include "kit/Project.h"
#include "rule/BoosterAssistant.h"
#include "rule/BoosterButton.h"
#include "rule/BoosterHooks.h"
#include "rule/BoosterPanel.h"
#include "rule/RuleTypes.h"
#include "rule/BreakSquareBooster.h"
#include "rule/ExtraMovesBooster.h"
#include "tests/board/LevelFixture.h"

namespace {

// Tests advance the world by this fixed step and don't wait on the wall clock, so frame counts
// stand for game time: Frames(30) is half a second and Frames(120) is two.
constexpr float kFrame = 1.f / 60.f;

// Fixture for the runner on its own: a 6 x 6 board is built, but the rule is not started. Tests
// start a booster with RunOne, step frames, feed clicks and Accept or Cancel by hand, then compare
// item counts, hit contexts and log lines.
class BoosterTest : public level_test::LevelTest {
 protected:
  // The prepaid list, the achieved items and the hooks are static and outlive a test, so they are
  // cleared here before anything uses them. InstallHooks comes after the reset of BoosterHooks, so
  // that reset cannot undo what it installs.
  void SetUp() override {
    RegisterRuleTypes();
    LevelTest::SetUp();
    BoosterHooks::Reset();
    BoosterAssistant::prepaid.clear();
    BoardHooks::achievedItemList.clear();
    BoosterAssistant::InstallHooks();
    // A new user for each test, so that item counts left by an earlier test cannot decide whether
    // a booster may act.
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    runner = engine::GameObject::Create("Boosters")->AddComponent<BoosterAssistant>();
    engine::Log::SetLevel(engine::LogLevel::Info);
    // The sink holds a pointer to this fixture and writes to its logs. TearDown has to replace it
    // before the fixture is destroyed, or a later log line would write to a dead vector.
    engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { logs.push_back(line); });
    Start(Read(level_test::DesignText(6, 6)));
    Build();
  }
  void TearDown() override {
    engine::Log::SetSink({});
    BoosterHooks::Reset();
    BoosterAssistant::prepaid.clear();
    LevelRuleHooks::Reset();
    LevelTest::TearDown();
  }

  // Writes the inventory directly, past BoosterHooks::ChangeItems and its refusal to overspend, so
  // a test can set up any starting count.
  static void SetCount(ItemID id, int n) { CurrentUser::main()->inventory.Set(id, n); }
  static int Count(ItemID id) { return CurrentUser::main()->Item(id); }
  static IBooster* Template(const std::string& name) { return Content::GetTemplate<IBooster>(name); }
  static void Frames(int n) { engine::World::Get().Run(n, kFrame); }

  // Starts the runner's coroutine for one template without going through the level's queue or the
  // rule. The run goes on as the world is stepped, so a test must call Finish or Frames to move it
  // along.
  engine::RoutineHandle RunOne(IBooster* templ) {
    return runner->StartCoroutine(runner->Run(engine::Ref<IBooster>(templ)), "Run");
  }
  // Steps until the run ends; false when it did not end within `seconds`.
  static bool Finish(const engine::RoutineHandle& run, float seconds = 20) {
    // The limit is counted in simulated time: Finish(run, 1) gives up after about 60 steps. A
    // booster that hangs therefore fails its test and does not block it.
    for (int i = 0; i * kFrame < seconds && run.IsRunning(); ++i) engine::World::Get().Step(kFrame);
    return !run.IsRunning();
  }
  // Looks for a part of a line, so the text may have a prefix or more words around it.
  bool Logged(const std::string& text) const {
    return std::any_of(logs.begin(), logs.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }

  BoosterAssistant* runner = nullptr;
  std::vector<std::string> logs;
};

// The runner: the zero-count guard, queue order, prepaid start boosters and the run's end state.
TEST_F(BoosterTest, MultipleUseWithNoItemIsSkippedWithShowStore) {
  SetCount(ItemID::BreakSquareBooster, 0);
  auto run = RunOne(Template("BreakSquareBooster"));
  // One second is enough because the run must end at the guard. A booster that went on to wait for
  // a target would still be running here, as nothing clicks or accepts.
  ASSERT_TRUE(Finish(run, 1));
  EXPECT_TRUE(Logged("Show Store 0"));
  EXPECT_FALSE(ILiveContent::Contains<IBooster>());
  EXPECT_FALSE(runner->isRunning);
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 0);
}

TEST_F(BoosterTest, TwoQueuedBoostersRunInQueueOrderAndLeaveNothingBehind) {
  SetCount(ItemID::extramoves, 1);
  SetCount(ItemID::paint, 1);
  // Taken before the run, so that the check below sees just the change: extra moves adds 5 and
  // paint must cost no move.
  const int moves = SessionInfo::current->GetMovesCount();
  // The rule's Booster mode runs the queue through its hook, one entry after the other.
  std::vector<engine::Ref<IBooster>> queue{engine::Ref<IBooster>(Template("ExtraMovesBooster")),
                                           engine::Ref<IBooster>(Template("PaintBooster"))};
  // A coroutine lambda reaches its captures through the closure object, so both the closure and
  // the queue must outlive the run. They are named locals for that reason; a temporary closure
  // would be gone at the first resume.
  auto all = [&queue]() -> engine::Routine {
    for (auto& entry : queue) {
      engine::Routine one = LevelRuleHooks::RunBooster(entry);
      co_await std::move(one);
    }
  };
  auto run = runner->StartCoroutine(all(), "Queue");
  ASSERT_TRUE(Finish(run));
  // The order matters as well as the content: the second booster may not be recorded ahead of the
  // first.
  EXPECT_EQ(BoardHooks::achievedItemList, (std::vector<ItemID>{ItemID::extramoves, ItemID::paint}));
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves + 5);
  EXPECT_EQ(Count(ItemID::extramoves), 0);
  EXPECT_EQ(Count(ItemID::paint), 0);
  Frames(2);
  // Finished boosters are removed, not kept until the board goes.
  EXPECT_FALSE(ILiveContent::Contains<IBooster>());
  // The runner must be idle again. A leftover running flag would make the booster buttons ignore
  // taps, as the bar test shows.
  EXPECT_FALSE(runner->isRunning);
  EXPECT_FALSE(runner->currentLogic.IsPresent());
  EXPECT_FALSE(runner->boosterMode.has_value());
}

TEST_F(BoosterTest, SingleUseCountsNeverGoBelowZero) {
  // Not paid for and none left: it does not act.
  SetCount(ItemID::extramoves, 0);
  // The same starting figure serves both halves: the unpaid run must leave it as it is, and the
  // prepaid one must bring it to 5 more.
  const int moves = SessionInfo::current->GetMovesCount();
  auto run = RunOne(Template("ExtraMovesBooster"));
  ASSERT_TRUE(Finish(run, 1));
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves);
  EXPECT_EQ(Count(ItemID::extramoves), 0);

  // Paid for in the start-booster popup: it acts and is not charged again.
  SetCount(ItemID::extramoves, 2);
  // Marks the booster as paid for. The run uses that mark up in place of an item, so the count
  // stays at 2 where a second charge would give 1, and the prepaid list ends empty.
  BoosterAssistant::QueuePrepaid(Template("ExtraMovesBooster"));
  auto paid = RunOne(Template("ExtraMovesBooster"));
  ASSERT_TRUE(Finish(paid));
  EXPECT_EQ(SessionInfo::current->GetMovesCount(), moves + 5);
  EXPECT_EQ(Count(ItemID::extramoves), 2);
  EXPECT_TRUE(BoosterAssistant::prepaid.empty());
}

TEST_F(BoosterTest, SpendingMoreThanTheCountIsRefused) {
  SetCount(ItemID::paint, 0);
  // The refusal is reported by the return value and leaves the count at 0, not -1. With one item
  // left the same call succeeds and takes it to 0.
  EXPECT_FALSE(BoosterHooks::ChangeItems(ItemID::paint, -1, "BoosterUsed", "GameScene"));
  EXPECT_EQ(Count(ItemID::paint), 0);
  SetCount(ItemID::paint, 1);
  EXPECT_TRUE(BoosterHooks::ChangeItems(ItemID::paint, -1, "BoosterUsed", "GameScene"));
  EXPECT_EQ(Count(ItemID::paint), 0);
}

TEST_F(BoosterTest, SurpriseSpendsItsOwnItemAndRunsOneInnerBooster) {
  SetCount(ItemID::surprise, 1);
  // One of each candidate is given so that either inner booster can be paid for. The test accepts
  // either: the two counts start at a sum of 2 and must end at 1.
  SetCount(ItemID::extramoves, 1);
  SetCount(ItemID::paint, 1);
  auto run = RunOne(Template("SurpriseBooster"));
  ASSERT_TRUE(Finish(run));
  EXPECT_EQ(Count(ItemID::surprise), 0);
  EXPECT_EQ(Count(ItemID::extramoves) + Count(ItemID::paint), 1);
  ASSERT_EQ(BoardHooks::achievedItemList.size(), 2u);
  // The surprise is recorded before the booster it picks, so the list holds two entries with the
  // surprise first.
  EXPECT_EQ(BoardHooks::achievedItemList[0], ItemID::surprise);
  Frames(2);
  // The inner booster goes with the surprise.
  EXPECT_FALSE(ILiveContent::Contains<IBooster>());
}

// The bar: templates in name order; a button queues, dequeues, or offers to buy at count 0.
TEST_F(BoosterTest, BarListsInLevelBoostersByNameAndButtonsQueueOrOfferToBuy) {
  std::vector<std::string> names;
  for (IBooster* b : BoosterPanel::Templates(BoosterPanel::Type::MultipleUse)) names.push_back(b->gameObject()->name);
  // The list is checked for being sorted and for one known name, not against a full list, so a new
  // booster template does not break the test.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "BreakSquareBooster"), names.end());
  for (IBooster* b : BoosterPanel::Templates(BoosterPanel::Type::SingleUse))
    EXPECT_NE(dynamic_cast<ISingleUseBooster*>(b), nullptr);

  engine::GameObject::Create("Profile")->AddComponent<ProfileAssistant>();
  auto* go = engine::GameObject::Create("Button");
  auto* label = engine::GameObject::Create("Count", go->transform())->AddComponent<engine::Label>();
  auto* empty = engine::GameObject::Create("Empty", go->transform());
  auto* button = go->AddComponent<BoosterButton>();
  // The two views are wired by hand, and one replaces the other: the label shows the count while
  // there are items, and the empty mark shows at 0.
  button->counter = label;
  button->nullCounter = empty;
  IBooster* hammer = Template("BreakNChips");
  // A reference to the session's own queue, so the checks below see what the clicks do to it.
  auto& queue = SessionInfo::current->SelectedBoosters;

  SetCount(ItemID::BreakNChips, 0);
  button->SetTemplate(hammer);
  EXPECT_TRUE(empty->activeSelf());
  EXPECT_FALSE(label->gameObject()->activeSelf());
  // At count 0 a click must leave the queue alone and ask for the buy popup, which the hooks note
  // down as a line of text.
  button->OnClick();
  EXPECT_TRUE(queue.empty());
  EXPECT_NE(std::find(BoosterHooks::calls.begin(), BoosterHooks::calls.end(), "PopupBuyItem BreakNChips 3"),
            BoosterHooks::calls.end());

  SetCount(ItemID::BreakNChips, 3);
  // The count was written straight into the inventory, so the counters are told to read it again
  // before the label is checked.
  ItemCounter::RefreshAll();
  EXPECT_FALSE(empty->activeSelf());
  EXPECT_EQ(label->text, "3");
  button->OnClick();
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(queue[0].get(), hammer);
  // The second click on the same button takes its template out again, so a player can undo a
  // choice before it runs.
  button->OnClick();
  EXPECT_TRUE(queue.empty());
  // Taps while a booster runs are ignored.
  runner->isRunning = true;
  button->OnClick();
  EXPECT_TRUE(queue.empty());
  runner->isRunning = false;
}

// The 3x3 booster: aim, accept, one hit context over the square, one item after the effect.
struct SquareCase {
  // The aimed slot and the number of slots its 3 x 3 square covers on the 6 x 6 board. The square
  // is cut at the border: around (0, 0) it keeps columns 0-1 and rows 0-1, which is 4 slots.
  int x, y, hits;
};
class SquareBoosterTest : public BoosterTest, public testing::WithParamInterface<SquareCase> {};

TEST_P(SquareBoosterTest, HitsTheSquareWithOneContext) {
  const SquareCase c = GetParam();
  SetCount(ItemID::BreakSquareBooster, 2);
  LevelRule* rule = SessionInfo::current->rule.get();
  ASSERT_NE(rule, nullptr);
  const int matchDate = rule->matchDate;
  std::vector<size_t> contexts;
  // Notes the size of each explosion context, not a running total. A square hit in two parts, say
  // 6 and 3, would give two entries and fail, although the sum is still 9.
  Project::onHitSolution.Add([&](HitContext* h) {
    if (h->reason == HitReason::BombExplosion) contexts.push_back(h->group.size());
  });
  auto run = RunOne(Template("BreakSquareBooster"));
  // Lets the booster reach its aiming step. A click is of use once click mode is on, which is why
  // that is asserted before the click.
  Frames(2);
  ASSERT_TRUE(BoosterHooks::clickMode);
  BoosterHooks::Click(Slot::HasSlot(c.x, c.y));
  Frames(2);
  runner->Accept();
  // Half a second after the accept the effect is still playing: aiming is over, the rule's own
  // taps are blocked, and the item is not yet taken.
  Frames(30);
  EXPECT_FALSE(BoosterHooks::clickMode);
  EXPECT_TRUE(rule->disableClick);
  // Nothing is spent before the effect has ended.
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 2);
  ASSERT_TRUE(Finish(run));
  EXPECT_EQ(contexts, std::vector<size_t>{size_t(c.hits)});
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 1);
  // The whole square counts as one move of the match date, however many slots it hit, and taps on
  // the board are open again.
  EXPECT_EQ(rule->matchDate, matchDate + 1);
  EXPECT_FALSE(rule->disableClick);
  Frames(2);
  EXPECT_FALSE(ILiveContent::Contains<IBooster>());
  EXPECT_FALSE(ILiveContent::Contains<BreakSquareBoosterAnim>());
}

// Two corners give 2 x 2 = 4 slots, two edges give 2 x 3 = 6, and (2, 3) has a full 3 x 3 = 9.
INSTANTIATE_TEST_SUITE_P(CornerEdgeMiddle, SquareBoosterTest,
                         testing::Values(SquareCase{0, 0, 4}, SquareCase{5, 5, 4}, SquareCase{0, 3, 6},
                                         SquareCase{3, 0, 6}, SquareCase{2, 3, 9}));

TEST_F(BoosterTest, RowAndColumnHitsTheRowThenTheColumnAndTheChosenSlotTwice) {
  SetCount(ItemID::BreakCrossLineBooster, 1);
  std::vector<std::vector<int2>> passes;
  // Keeps the cells of each context in the order they stand in the group, so that both the order
  // of the two passes and the order inside each can be compared.
  Project::onHitSolution.Add([&](HitContext* h) {
    std::vector<int2> cells;
    for (auto& s : h->group) cells.push_back(s.get()->position);
    passes.push_back(cells);
  });
  auto run = RunOne(Template("BreakCrossLineBooster"));
  Frames(2);
  BoosterHooks::Click(Slot::HasSlot(2, 3));
  Frames(2);
  runner->Accept();
  ASSERT_TRUE(Finish(run));
  ASSERT_EQ(passes.size(), 2u);
  std::vector<int2> row, column;
  // Row 3 runs from x = 0 to 5 and column 2 from y = 0 to 5. The chosen slot (2, 3) is in both, so
  // the two passes make 12 hits on 11 slots.
  for (int i = 0; i < 6; ++i) {
    row.push_back(int2(i, 3));
    column.push_back(int2(2, i));
  }
  EXPECT_EQ(passes[0], row);
  EXPECT_EQ(passes[1], column);
  // The end must come from the animation's own signal; this line is logged when the booster gives
  // up waiting.
  EXPECT_FALSE(Logged("animation did not finish"));
  EXPECT_EQ(Count(ItemID::BreakCrossLineBooster), 0);
  // The booster must leave no gravity lock behind when it ends.
  EXPECT_TRUE(ISlotContent::gravityLockers.empty());
}

TEST_F(BoosterTest, RandomPaintRepaintsAShareOfThePlainChipsInTheChosenColour) {
  SetCount(ItemID::RandomPaintBooster, 1);
  std::vector<std::pair<int2, ItemColor>> before;
  // Colours are kept by position, so the comparison after the run is slot by slot and does not
  // depend on which chip object is there.
  for (auto& [p, s] : Slot::allActive) before.emplace_back(p, s.get()->color());
  auto run = RunOne(Template("RandomPaintBooster"));
  Frames(2);
  BoosterHooks::Click(Slot::HasSlot(1, 1));
  Frames(2);
  runner->Accept();
  ASSERT_TRUE(Finish(run));
  // Read after the run: the tapped slot's colour is the one that the repainted chips must have
  // taken.
  const ItemColor color = Slot::HasSlot(1, 1)->color();
  int changed = 0;
  for (auto& [p, was] : before)
    if (Slot::HasSlot(p)->color() != was) {
      ++changed;
      EXPECT_EQ(Slot::HasSlot(p)->color(), color);
    }
  // 35 other plain chips at 0.1: a run of 3 (some may already have had the colour).
  EXPECT_LE(changed, 3);
  EXPECT_EQ(Count(ItemID::RandomPaintBooster), 0);
}

TEST_F(BoosterTest, HammerAndGloveHitTheTappedSlotAndSpendOneItem) {
  // The rule in Booster mode: chips fall while a booster asks for Gravity.
  SessionInfo::current->isPlaying = true;
  // The mode is set directly, not through SetMode, so the rule's own Booster routine does not
  // start beside the run made here.
  SessionInfo::current->rule->mode = PlayingMode::Booster;
  // The hammer leaves its slot empty (no refill in this mode), so the glove aims elsewhere.
  for (auto [name, x, y] : {std::tuple{"BreakNChips", 4, 1}, std::tuple{"GloveBooster", 1, 4}}) {
    SCOPED_TRACE(name);
    IBooster* templ = Template(name);
    ASSERT_NE(templ, nullptr);
    SetCount(templ->itemID, 1);
    const int matchDate = SessionInfo::current->rule->matchDate;
    auto run = RunOne(templ);
    Frames(2);
    ASSERT_TRUE(BoosterHooks::clickMode);
    // Taken before the hit, because the slot may be empty or hold another chip afterwards. The
    // reference tells whether this very chip is gone or on its way out.
    engine::Ref<IChip> chip(Slot::HasSlot(x, y)->chip());
    BoosterHooks::Click(Slot::HasSlot(x, y));
    Frames(12);
    runner->Accept();
    ASSERT_TRUE(Finish(run));
    EXPECT_TRUE(!chip.IsPresent() || chip.get()->destroying());
    EXPECT_EQ(Count(templ->itemID), 0);
    EXPECT_EQ(SessionInfo::current->rule->matchDate, matchDate + 1);
    EXPECT_FALSE(BoosterHooks::clickMode);
    // Two more seconds of board time before the next booster takes its turn on the same board.
    Frames(120);
  }
}

TEST_F(BoosterTest, CancelBeforeAcceptSpendsNothing) {
  SetCount(ItemID::BreakSquareBooster, 1);
  int hits = 0;
  // Counts contexts whatever their reason, so a cancelled booster that hit anything at all is
  // noticed.
  Project::onHitSolution.Add([&](HitContext*) { ++hits; });
  auto run = RunOne(Template("BreakSquareBooster"));
  Frames(10);
  // Cancelled while aiming, with nothing accepted: the run has to end within a second, leave click
  // mode, spend no item and record no achievement.
  runner->Cancel();
  ASSERT_TRUE(Finish(run, 1));
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 1);
  EXPECT_EQ(hits, 0);
  EXPECT_FALSE(BoosterHooks::clickMode);
  EXPECT_TRUE(BoardHooks::achievedItemList.empty());
  // Accept after the cancel reaches nothing.
  runner->Accept();
  Frames(2);
  EXPECT_FALSE(ILiveContent::Contains<IBooster>());
}

TEST_F(BoosterTest, AnAnimationThatNeverSignalsDoesNotHangTheBooster) {
  // An animation object whose skeleton has no data never signals: the booster stops waiting after
  // the animation's length (none here) and the margin.
  auto* skeleton = Content::GetTemplate("BreakSquareBoosterAnim")->GetComponent<engine::SkeletonAnimation>();
  ASSERT_NE(skeleton, nullptr);
  // The change is made on the template, and before the run starts, so that the animation object
  // made from it during the run has it too.
  skeleton->skeletonDataAsset = "";
  SetCount(ItemID::BreakSquareBooster, 1);
  auto run = RunOne(Template("BreakSquareBooster"));
  Frames(2);
  // Accepted without a click first: the booster goes on with the target it has, and the item is
  // still spent at the end.
  runner->Accept();
  // The clock starts at the accept, so the aiming frames do not count against the bound below. The
  // 6 seconds given to Finish are wider on purpose: a late end then fails on the time check, a
  // real hang on the assert.
  const double start = engine::Time::time;
  ASSERT_TRUE(Finish(run, 6));
  EXPECT_TRUE(Logged("animation did not finish"));
  EXPECT_LT(engine::Time::time - start, 2.1 + 0.2);
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 0);
}

TEST_F(BoosterTest, FirstUsePictureShowsOnFiveStartsOnly) {
  const std::string key = BoosterAssistant::TutorialKey(ItemID::BreakNChips);
  EXPECT_EQ(key, "BreakNChipsImageTutorial");
  auto* holder = engine::GameObject::Create("Tutorial");
  runner->Tutorial = holder;
  runner->boosterTutorialImage = {"BreakNChips"};
  for (int i = 0; i < 6; ++i) {
    // Hidden again before each call, so that a picture left over from the call before cannot pass
    // for a new one.
    holder->SetActive(false);
    runner->ShowImageTutorial(ItemID::BreakNChips);
    EXPECT_EQ(holder->activeSelf(), i < 5) << "call " << i + 1;
  }
  // The sixth call shows nothing but is counted all the same, so the stored number is of calls,
  // not of pictures shown. The test needs the key to start unset.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(key), 6);
  // Cancel with nothing running only hides the picture.
  holder->SetActive(true);
  runner->Cancel();
  EXPECT_FALSE(holder->activeSelf());
}

}  // namespace

namespace {

// The level rule's Booster mode with the runner wired in: the real tap rule plays the level.
class BoosterModeTest : public level_test::LevelTest {
 protected:
  // Unlike the fixture above, this one does not build the board itself: the tests call the rule's
  // Run, which takes the level through its modes up to the first wait. Both sets of hooks are
  // reset before InstallHooks, so a reset cannot remove what it puts in.
  void SetUp() override {
    RegisterRuleTypes();
    LevelTest::SetUp();
    BoosterHooks::Reset();
    BoosterAssistant::prepaid.clear();
    BoardHooks::achievedItemList.clear();
    LevelRuleHooks::Reset();
    BoosterAssistant::InstallHooks();
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
    runner = engine::GameObject::Create("Boosters")->AddComponent<BoosterAssistant>();
    Start(Read(level_test::DesignText(6, 6)));
    // Records mode changes in the order they happen, from here on. AfterBooster reads this list,
    // since a mode may come and go between two checks of the rule's current one.
    Project::onPlayingModeChanged.Add([this](PlayingMode m) { modes.push_back(m); });
  }
  void TearDown() override {
    BoosterHooks::Reset();
    BoosterAssistant::prepaid.clear();
    LevelRuleHooks::Reset();
    LevelTest::TearDown();
  }
  // The condition is tested before each step, so one that already holds costs no frame, and once
  // more after the last step. On a timeout it returns false and leaves the reason to the caller.
  static bool RunUntil(const std::function<bool()>& condition, float seconds = 20) {
    for (int frame = 0; frame * kFrame <= seconds; ++frame) {
      if (condition()) return true;
      engine::World::Get().Step(kFrame);
    }
    return condition();
  }
  LevelRule* rule() const { return SessionInfo::current->rule.get(); }
  // The first mode other than Booster recorded after the first Booster, or NA.
  PlayingMode AfterBooster() const {
    // With Booster, Booster, Reaction, Wait recorded the answer is Reaction. NA covers two cases:
    // Booster was never entered, or nothing has followed it yet.
    auto it = std::find(modes.begin(), modes.end(), PlayingMode::Booster);
    while (it != modes.end() && *it == PlayingMode::Booster) ++it;
    return it == modes.end() ? PlayingMode::NA : *it;
  }

  BoosterAssistant* runner = nullptr;
  std::vector<PlayingMode> modes;
};

TEST_F(BoosterModeTest, StartBoostersRunBeforeTheFirstTapInQueueOrder) {
  CurrentUser::main()->inventory.Set(ItemID::paint, 1);
  const int moves = SessionInfo::current->GetMovesCount();
  // This call both queues the booster and marks it as paid; the next line puts paint in the queue
  // without a mark. The pair thus covers a free and a charged booster in one start.
  BoosterAssistant::QueuePrepaid(Content::GetTemplate<IBooster>("ExtraMovesBooster"));
  SessionInfo::current->SelectedBoosters.emplace_back(Content::GetTemplate<IBooster>("PaintBooster"));
  rule()->Run();
  // Both parts are needed: the first proves that the Booster mode has been passed, the second that
  // the rule has gone on to wait for a tap.
  ASSERT_TRUE(RunUntil([this] { return AfterBooster() != PlayingMode::NA && rule()->mode == PlayingMode::Wait; }));
  EXPECT_EQ(AfterBooster(), PlayingMode::Reaction);
  EXPECT_EQ(BoardHooks::achievedItemList, (std::vector<ItemID>{ItemID::extramoves, ItemID::paint}));
  EXPECT_TRUE(SessionInfo::current->SelectedBoosters.empty());
  EXPECT_GE(SessionInfo::current->GetMovesCount(), moves + 5);
  // The prepaid start booster took nothing more; the paint took its item.
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::extramoves), 0);
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::paint), 0);
}

TEST_F(BoosterModeTest, StartBoostersByItemNamesQueueInOrderOrRefuseUnknownNames) {
  std::string error;
  // The first name is good and the second is not, yet the queue must stay empty: the list is taken
  // as a whole or not at all, and the error names the bad entry.
  EXPECT_FALSE(BoosterAssistant::QueueStartBoosters("extramoves,nosuchbooster", error));
  EXPECT_NE(error.find("nosuchbooster"), std::string::npos);
  // A coin is a known item but no booster, so it is refused as well.
  EXPECT_FALSE(BoosterAssistant::QueueStartBoosters("coin", error));
  EXPECT_TRUE(SessionInfo::current->SelectedBoosters.empty());

  ASSERT_TRUE(BoosterAssistant::QueueStartBoosters("paint,extramoves", error)) << error;
  auto& queue = SessionInfo::current->SelectedBoosters;
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].get()->itemID, ItemID::paint);
  EXPECT_EQ(queue[1].get()->itemID, ItemID::extramoves);
  const int moves = SessionInfo::current->GetMovesCount();
  rule()->Run();
  ASSERT_TRUE(RunUntil([this] { return AfterBooster() != PlayingMode::NA && rule()->mode == PlayingMode::Wait; }));
  // The order is that of the names, here the reverse of the test above. The new user owns no extra
  // moves and the booster still acts, so start boosters named this way need no item.
  EXPECT_EQ(BoardHooks::achievedItemList, (std::vector<ItemID>{ItemID::paint, ItemID::extramoves}));
  EXPECT_GE(SessionInfo::current->GetMovesCount(), moves + 5);
}

TEST_F(BoosterModeTest, AnEmptyQueueGoesStraightToReaction) {
  // Plays up to the first wait so that the board is at rest, then clears the record. The start's
  // own modes would otherwise answer for the Booster mode set by hand below.
  rule()->Run();
  ASSERT_TRUE(RunUntil([this] { return rule()->mode == PlayingMode::Wait; }));
  modes.clear();
  rule()->SetMode(PlayingMode::Booster);
  // Two seconds are plenty, as no booster has to play; the mode must hand over to Reaction and not
  // wait for an entry.
  ASSERT_TRUE(RunUntil([this] { return AfterBooster() != PlayingMode::NA; }, 2));
  EXPECT_EQ(AfterBooster(), PlayingMode::Reaction);
  EXPECT_FALSE(runner->isRunning);
}

}  // namespace
