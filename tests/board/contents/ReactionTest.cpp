// Reactions on real frames: the registry's order, the queue of one move (results, rounds per move
// spent, suitability), the turns of registered providers, the chip provider and the life buoys of
// the flood goal.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/contents/Reaction.h"
#include "board/contents/SimpleChip.h"
#include "board/goals/FloodGoal.h"
#include "board/goals/SodaGoalReaction.h"
#include "board/slots/ChipsProvider.h"
#include "tests/board/RuleFixture.h"

using rule_test::Board;
using rule_test::RuleTest;
using PM = PlayingMode;

namespace {

// What a reaction of the tests does, by its kind's name.
struct Script {
  int priority = 1;
  ReactionType type = ReactionType::Move;
  int frames = 0;                        // frames it takes
  std::optional<ReactionResult> result;  // none: it yields no result
  bool suitable = true;
  int resets = 0;
};

Script Of(int priority, ReactionType type = ReactionType::Move, int frames = 0,
          std::optional<ReactionResult> result = std::nullopt, bool suitable = true) {
  Script s;
  s.priority = priority;
  s.type = type;
  s.frames = frames;
  s.result = result;
  s.suitable = suitable;
  return s;
}

std::map<std::string, Script>& Scripts() {
  static std::map<std::string, Script> scripts;
  return scripts;
}
std::vector<std::string>& Ran() {
  static std::vector<std::string> ran;
  return ran;
}

class TestReaction : public Reaction {
 public:
  explicit TestReaction(std::string name_) : name(std::move(name_)) {}
  std::string name;
  int GetPriority() override { return Scripts()[name].priority; }
  ReactionType GetReactionType() override { return Scripts()[name].type; }
  bool IsSuitable() override { return Scripts()[name].suitable; }
  void Reset() override { Scripts()[name].resets += 1; }
  engine::Routine React() override {
    Ran().push_back(name);
    const Script s = Scripts()[name];
    for (int i = 0; i < s.frames; ++i) co_await engine::NextFrame();
    if (s.result) co_yield *s.result;
  }
};

// A provider of the tests: every turn is logged.
class CountingProvider : public IReactionProvider {
 public:
  std::function<engine::Routine()> GetReactorLogic() override {
    return [] { return Turn(); };
  }
  static engine::Routine Turn() {
    Ran().push_back("provider");
    co_await engine::NextFrame();
  }
  void Serialize(pugi::xml_node xml) override { xml.append_attribute("turns") = 1; }
  void Deserizalie(pugi::xml_node) override {}
};

// A flood goal of another kind, derived from it.
class DerivedFloodGoal : public FloodGoal {};

class ReactionTest : public RuleTest {
 protected:
  void SetUp() override {
    RuleTest::SetUp();
    Scripts().clear();
    Ran().clear();
  }
  void TearDown() override {
    for (const auto& name : added) Reaction::Unregister(name);
    Scripts().clear();
    Ran().clear();
    RuleTest::TearDown();
  }

  void Add(const std::string& name, Script script) {
    Scripts()[name] = script;
    Reaction::Register(name, [name] { return std::unique_ptr<Reaction>(new TestReaction(name)); });
    added.push_back(name);
  }

  static std::string FullBoard() { return Board({"RRGB", "GBYR", "BYGG", "YYRB"}, true); }

  // Taps a group (the red pair, or the first group without a content of `avoid`) and lets the
  // move run back to Wait.
  void Move(const ISlotContent* avoid = nullptr) {
    int2 at{0, 3};
    if (avoid)
      for (auto& [position, ref] : Slot::allActive) {
        auto group = rule_test::TestRule::Group(ref.get());
        if (!group.empty() && std::none_of(group.begin(), group.end(),
                                           [&](Slot* s) { return s->chip() && s->chip()->EqualContent(avoid); })) {
          at = position;
          break;
        }
      }
    ASSERT_TRUE(rule->Tap(at.x, at.y));
    const size_t before = modes.size();
    ASSERT_TRUE(RunUntil([&] { return modes.size() > before + 2 && rule->mode == PM::Wait; }));
    Frames(2);
  }

  std::vector<std::string> added;
};

// The test's kinds by their names, and the board's soda reaction; empty for the kinds of the
// layers above (the board contents' reactions), which these tests leave out.
std::string NameOf(const std::shared_ptr<Reaction>& r) {
  if (auto* t = dynamic_cast<TestReaction*>(r.get())) return t->name;
  if (dynamic_cast<SodaGoalReaction*>(r.get())) return "SodaGoalReaction";
  return "";
}

TEST_F(ReactionTest, KindsOfEqualPriorityRunInTheGamesFixedOrder) {
  // Registered out of order; the soda reaction of the flood goal is always there.
  Add("DynamiteReaction", Of(200));
  Add("ZuluReaction", Of(1));
  Add("TreeReaction", Of(1));
  Add("IceReaction", Of(1));
  Add("WaterReaction", Of(-50));
  Add("AlphaReaction", Of(1));
  Add("RiverReaction", Of(0));
  std::vector<std::string> order;
  const auto first = Reaction::GetReactions();
  for (const auto& r : first)
    if (!NameOf(r).empty()) order.push_back(NameOf(r));
  EXPECT_EQ(order, (std::vector<std::string>{"WaterReaction", "SodaGoalReaction", "RiverReaction", "IceReaction",
                                             "TreeReaction", "ZuluReaction", "AlphaReaction", "DynamiteReaction"}));
  // Every call makes new instances: nothing of one level reaches the next.
  const auto second = Reaction::GetReactions();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i].get(), second[i].get());
}

struct ResultCase {
  const char* name;
  std::optional<ReactionResult> result;
  std::vector<std::string> ran;  // in the move
  size_t queuedInGravity;        // reactors left when the move's gravity starts
  bool headIsTheFirst;           // the first reaction still heads the queue then
};

class ReactionResults : public ReactionTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(ReactionResults, TheResultDecidesWhetherTheReactionsBehindRun) {
  const ResultCase c = GetParam();
  Add("LaBanReaction", Of(1, ReactionType::Match, 2, std::nullopt));
  Add("IceReaction", Of(1, ReactionType::Move, 1, c.result));
  Add("TreeReaction", Of(1, ReactionType::Move, 0, std::nullopt));
  Play(Design(FullBoard()));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  ASSERT_TRUE(rule->Tap(0, 3));
  ASSERT_TRUE(RunUntilMode(PM::Gravity));
  EXPECT_EQ(Ran(), c.ran);
  ASSERT_EQ(rule->reactors.size(), c.queuedInGravity);
  if (c.headIsTheFirst) {
    auto* head = dynamic_cast<TestReaction*>(rule->reactors.front()->reaction.get());
    ASSERT_TRUE(head);
    EXPECT_EQ(head->name, "IceReaction");
    EXPECT_TRUE(rule->reactors.front()->logic.valid()) << "a fresh routine";
  }
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  Frames(2);
  // The next Wait starts a new queue: the reactions that take their turn after a tap.
  ASSERT_EQ(rule->reactors.size(), 1u);
  auto* next = dynamic_cast<TestReaction*>(rule->reactors.front()->reaction.get());
  ASSERT_TRUE(next);
  EXPECT_EQ(next->name, "LaBanReaction");
  EXPECT_EQ(Scripts()["IceReaction"].resets, 2) << "the move reactions are reset at every Wait";
  EXPECT_EQ(Scripts()["LaBanReaction"].resets, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Results, ReactionResults,
    testing::Values(
        ResultCase{"no_result_is_complete", std::nullopt, {"LaBanReaction", "IceReaction", "TreeReaction"}, 0, false},
        ResultCase{"complete", ReactionResult::Complete, {"LaBanReaction", "IceReaction", "TreeReaction"}, 0, false},
        ResultCase{"gravity", ReactionResult::Gravity, {"LaBanReaction", "IceReaction"}, 1, false},
        ResultCase{"gravity_and_repeat", ReactionResult::GravityAndRepeate, {"LaBanReaction", "IceReaction"}, 2, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReactionTest, EveryMoveSpentQueuesOneRoundOfMoveReactions) {
  Add("TreeReaction", Of(1, ReactionType::Move));
  CountingProvider* provider = nullptr;
  Play(Design(FullBoard()));
  auto owned = std::make_shared<CountingProvider>();
  provider = owned.get();
  session->AddReaction(owned);
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  rule->movesPerTap = 2;
  Move();
  EXPECT_EQ(Ran(), (std::vector<std::string>{"TreeReaction", "provider", "TreeReaction", "provider"}));
  EXPECT_EQ(rule->eachMoveReaction, session->GetMovesCount());
  // The record of the session holds the provider.
  EXPECT_NE(session->ToXml().find("<CountingProvider turns=\"1\""), std::string::npos) << session->ToXml();
  EXPECT_TRUE(provider);
}

TEST_F(ReactionTest, AReactionJoinsTheQueueOnlyWhenSuitableAsTheQueueIsMade) {
  Add("HangRaoReaction", Of(1, ReactionType::Match, 0, std::nullopt, false));
  Play(Design(FullBoard()));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  Frames(2);
  // Its content appears after the Wait made the queue: not in this move.
  Scripts()["HangRaoReaction"].suitable = true;
  Move();
  EXPECT_TRUE(Ran().empty());
  Move();
  EXPECT_EQ(Ran(), std::vector<std::string>{"HangRaoReaction"});
}

TEST_F(ReactionTest, TheChipProviderAddsChipsOnFreeSlotsAndKeepsItsRecord) {
  // One pair to tap keeps the level waiting; the rest of the board is free.
  Play(Design(Board({"____", "____", "____", "RR__"}), "", R"(<goal type="StarsGoal" />)"));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  ChipsProvider provider(IntRange(5, 5), IntRange(2, 3), {Content::GetTemplate<IChip>("SimpleChip")});
  EXPECT_EQ(provider.moves, 5);
  const int before = ILiveContent::Count<SimpleChip>();
  EXPECT_EQ(before, 2);
  auto add = provider.AddChips(2);
  engine::RoutineHandle adding = field->StartCoroutine(std::move(add));
  ASSERT_TRUE(RunUntil([&] { return !adding.IsRunning(); }, 1));
  // Each goes on a free slot or in the place of a plain chip (the pair's slots are candidates too).
  EXPECT_GE(ILiveContent::Count<SimpleChip>(), before + 1);
  EXPECT_LE(ILiveContent::Count<SimpleChip>(), before + 2);

  pugi::xml_document doc;
  provider.Serialize(doc.append_child("ChipsProvider"));
  ChipsProvider read;
  read.Deserizalie(doc.child("ChipsProvider"));
  EXPECT_EQ(read.moves, 5);
  EXPECT_EQ(read.movesPeriod.ToString(), "(5,5)");
  EXPECT_EQ(read.chipsCount.ToString(), "(2,3)");
  ASSERT_EQ(read.templates.size(), 1u);
  EXPECT_EQ(read.templates[0]->gameObject()->name, "SimpleChip");
}

struct BuoyCase {
  const char* name;
  const char* goal;
  int buoys;  // after a move without one on the board
};

class LifeBuoys : public ReactionTest, public testing::WithParamInterface<BuoyCase> {};

TEST_P(LifeBuoys, AreAddedAfterAMoveOnlyForAFloodGoal) {
  const BuoyCase c = GetParam();
  static bool registered = false;
  if (!registered) {
    engine::ComponentRegistry::Register<DerivedFloodGoal>("DerivedFloodGoal");
    registered = true;
  }
  AddTemplate(R"({"name":"LifeBuoyChip","base":"Templates/Chips/SimpleChip"})", "LifeBuoyChip.json");
  AddTemplate(R"({"name":"FloodGoal","components":[{"type":"FloodGoal","sodaChip":"@LifeBuoyChip"}]})",
              "FloodGoal.json");
  AddTemplate(R"({"name":"DerivedFloodGoal","components":[{"type":"DerivedFloodGoal","sodaChip":"@LifeBuoyChip"}]})",
              "DerivedFloodGoal.json");
  content->Initialize();
  Play(Design(FullBoard(), "", c.goal));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  ISlotContent* buoy = Content::GetTemplate<ISlotContent>("LifeBuoyChip");
  ASSERT_TRUE(buoy);
  auto count = [&] {
    return ILiveContent::Count<ISlotContent>([&](ISlotContent* s) { return s->EqualContent(buoy); });
  };
  Move(buoy);
  EXPECT_EQ(count(), c.buoys);
  Move(buoy);
  EXPECT_EQ(count(), c.buoys) << "none while one is on the board";
}

INSTANTIATE_TEST_SUITE_P(
    Goals, LifeBuoys,
    testing::Values(BuoyCase{"flood", R"(<goal type="FloodGoal"><param name="count" value="0" /></goal>)", 2},
                    BuoyCase{"derived_flood", R"(<goal type="DerivedFloodGoal" />)", 0},
                    BuoyCase{"stars", R"(<goal type="StarsGoal" />)", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
