// Level goals in play: what each kind counts and when, its counters and their fly-in icons, the
// timer against the rule's goal check, the flood's gravity, previews and saved numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ScopedOverlay.h"
#include "board/goals/CollectionGoal.h"
#include "board/goals/ColorCollectionGoal.h"
#include "board/goals/FloodGoal.h"
#include "board/goals/IngredientsGoal.h"
#include "board/goals/MergeGoal.h"
#include "board/goals/StarsGoal.h"
#include "board/goals/TargetCounter.h"
#include "board/goals/TimerGoal.h"
#include "tests/board/RuleFixture.h"

using rule_test::Board;
using rule_test::RuleTest;
using PM = PlayingMode;

namespace {

// The flying icon of the tests: it only exists.
class TestEffect : public ILiveContent {};

// Each test writes a small level as text, plays it through the real rule, and compares a goal's
// own number with what its first counter shows. SetUp adds goal templates that differ by one
// property each, and the Goal and Param helpers name them in the design. Play starts the session,
// GoalOf finds the running goal by class, and Move taps a slot and waits for the rule to settle.
// Goal and counter are read separately because they may differ for a while: the number can fall
// before the counter follows. The preview tests skip Play and ask the goal's template directly.
class GoalTest : public RuleTest {
 protected:
  void SetUp() override {
    RuleTest::SetUp();
    // SetUp runs before each test but this flag lasts as long as the process, so the component
    // type is registered once, before the first template that uses it is read.
    static bool registered = false;
    if (!registered) {
      engine::ComponentRegistry::Register<TestEffect>("TestEffect");
      registered = true;
    }
    // A red chip template of its own: same item as every red chip, another template.
    AddTemplate(
        R"({"name":"RedTarget","base":"Templates/Chips/SimpleChip","components":[{"type":"SimpleChip","itemID":"Red_SimpleChip"}]})",
        "RedTarget.json");
    // Holds nothing but TestEffect, so a flight can be recognised by the object's name alone.
    AddTemplate(R"({"name":"Icon","components":[{"type":"TestEffect"}]})", "Icon.json");
    // The goal points at RedTarget while the boards hold ordinary red chips. They share the item
    // ID Red_SimpleChip but not the template, which shows which of the two a goal compares.
    AddTemplate(
        R"({"name":"RedCollection","components":[{"type":"CollectionGoal","target":"@RedTarget","counter":"@TargetCounter"}]})",
        "RedCollection.json");
    // The same goal as RedCollection plus an icon. With collectionEffect set, the counter changes
    // when the icon lands and not when the chip is collected.
    AddTemplate(
        R"({"name":"RedCollectionFlying","components":[{"type":"CollectionGoal","target":"@RedTarget","counter":"@TargetCounter","collectionEffect":"@Icon"}]})",
        "RedCollectionFlying.json");
    // Has no count of its own: with toDestroyAllTargets the number wanted comes from the targets
    // standing on the board.
    AddTemplate(
        R"({"name":"ClearRed","components":[{"type":"CollectionGoal","target":"@RedTarget","toDestroyAllTargets":true,"counter":"@TargetCounter"}]})",
        "ClearRed.json");
    AddTemplate(
        R"({"name":"RedMerge","components":[{"type":"MergeGoal","targets":["@RedTarget"],"counter":"@TargetCounter"}]})",
        "RedMerge.json");
    // This goal names what it collects by item ID text and not by a template reference, so
    // ordinary red chips match it directly.
    AddTemplate(
        R"({"name":"RedIngredients","components":[{"type":"IngredientsGoal","collectionObjectID":"Red_SimpleChip","counter":"@TargetCounter"}]})",
        "RedIngredients.json");
    AddTemplate(
        R"({"name":"FloodGoal","components":[{"type":"FloodGoal","sodaChip":"@RedTarget","counter":"@TargetCounter"}]})",
        "FloodGoal.json");
    // Comes after the last AddTemplate, so the content is initialized with all of these templates
    // in place.
    content->Initialize();
  }

  // The first string is the top row, y = 3. The only touching reds are (0, 3) and (1, 3); the reds
  // at (3, 2) and (2, 0) stand alone. A tap on (0, 3) therefore takes exactly two red chips, and
  // the expected counts of several tests rest on that.
  static std::string FullBoard() { return Board({"RRGB", "GBYR", "BYGG", "YYRB"}, true); }
  // The type is a template name, so the variants added in SetUp can be used here as well as
  // StarsGoal or TimerGoal.
  static std::string Goal(const std::string& type, const std::string& params = "") {
    return "<goal type=\"" + type + "\">" + params + "</goal>";
  }
  static std::string Param(const std::string& name, int value) {
    return "<param name=\"" + name + "\" value=\"" + std::to_string(value) + "\" />";
  }

  // Returns the first goal of that class in the session's order, or null when there is none. With
  // two goals of one class the second cannot be reached this way.
  template <class G>
  G* GoalOf() {
    for (ILevelGoal* g : session->GetGoals())
      if (auto* goal = dynamic_cast<G*>(g)) return goal;
    return nullptr;
  }
  // The value the goal's first counter shows; "done" when it is marked complete.
  static std::string Shown(ILevelGoal* goal) {
    // A missing counter gives a text of its own, so an expectation fails with a readable message
    // instead of a null access.
    if (!goal || goal->counters.empty() || !goal->counters.front()) return "no counter";
    TargetCounter* c = goal->counters.front().get();
    // The complete mark wins over the value: a finished counter reads "done" whatever number it
    // still carries.
    return c->complete ? "done" : c->value;
  }

  // Taps and lets the move run back to Wait.
  void Move(int x, int y) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // expectations still run after a refused tap.
    ASSERT_TRUE(rule->Tap(x, y)) << x << ", " << y;
    // Taken after the tap, so the modes counted from here are those that follow it.
    const size_t before = modes.size();
    // The rule can still be in Wait right after the tap, so Wait alone would not prove that the
    // move has run. At least three new modes must be recorded first: with 5 before, Wait counts
    // from 8 on. A rule that is gone also ends the wait, since the move may have ended the level.
    ASSERT_TRUE(RunUntil([&] { return !rule || (modes.size() > before + 2 && rule->mode == PM::Wait); }));
    Frames(2);
  }
};

// The board has exactly four reds, (0, 3), (1, 3), (3, 2) and (3, 1), in two separate pairs. The
// collection goal goes from 3 to 1 with the first pair and to 0 with the second. The merge goal
// stays at 3 throughout and so keeps the level from being won.
TEST_F(GoalTest, CollectionCountsByItemMergeByTemplate) {
  // Red pairs at the top left and on the right.
  Play(Design(Board({"RRGB", "GBYR", "BYGR", "YYGB"}, true), R"(star3="100000")",
              Goal("RedCollection", Param("count", 3)) + Goal("RedMerge", Param("count", 3))));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  auto* collection = GoalOf<CollectionGoal>();
  auto* merge = GoalOf<MergeGoal>();
  ASSERT_TRUE(collection && merge);
  EXPECT_EQ(Shown(collection), "3");
  // Takes the top left pair: 3 - 2 = 1. Column 3 loses no chip, so the second pair is still in its
  // place for the next tap.
  Move(0, 3);
  EXPECT_EQ(collection->count, 1);
  EXPECT_EQ(Shown(collection), "1");
  EXPECT_EQ(merge->count, 3) << "the plain chip is not the merge goal's template";
  EXPECT_EQ(Shown(merge), "3");
  // The first red of the next pair completes the goal; the second is not counted.
  Move(3, 2);
  EXPECT_TRUE(collection->IsComplete());
  // Exactly 0 and not -1: the second red of the pair finds the goal already complete.
  EXPECT_EQ(collection->count, 0);
  EXPECT_EQ(Shown(collection), "done");
}

TEST_F(GoalTest, ACollectedPieceChangesTheCounterWhenItsIconArrives) {
  // Declared before the overlay, so it is destroyed after it and outlives the callback that refers
  // to it.
  std::vector<ILevelGoal::CollectionFlight> flights;
  ScopedOverlay feedback;
  // Flights are only stored here, none is flown. An icon arrives when the test calls its onReach,
  // which puts the moment of arrival in the test's hands.
  feedback.onFlight = [&](const ILevelGoal::CollectionFlight& f) { flights.push_back(f); };
  Play(Design(FullBoard(), R"(star3="100000")", Goal("RedCollectionFlying", Param("count", 5))));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  auto* goal = GoalOf<CollectionGoal>();
  ASSERT_TRUE(goal);
  // Taps directly and does not use Move, because the counter has to be looked at while both icons
  // are still on their way.
  ASSERT_TRUE(rule->Tap(0, 3));
  // One flight for each of the two reds.
  ASSERT_TRUE(RunUntil([&] { return flights.size() == 2; }));
  EXPECT_EQ(goal->count, 3) << "counted at once";
  EXPECT_EQ(Shown(goal), "5") << "the counter waits for the icons";
  for (const auto& f : flights) {
    ASSERT_TRUE(f.effect && f.content);
    EXPECT_EQ(f.effect->gameObject()->name, "Icon");
    // The icon flies to the node of the same counter whose text is checked, not to the goal in
    // general.
    EXPECT_EQ(f.target, goal->counters.front()->nodeTarget.get());
  }
  // Only one of the two icons lands, yet the counter goes from 5 to 3 and not to 4. On arrival it
  // shows the goal's present count; it does not subtract one per icon.
  flights[0].onReach();
  EXPECT_EQ(Shown(goal), "3");
}

TEST_F(GoalTest, ClearingEveryTargetCountsWhatIsLeftOnTheBoard) {
  // Three red targets among plain chips; two of them touch.
  const std::string red = R"(<c name="RedTarget" type="0"><p name="color" value="0" color="0" /></c>)";
  auto slot = [](int x, int y, const std::string& chip) {
    return "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">" + chip + "</slot>\n";
  };
  std::string slots;
  // Listed from the top row down, with no R among the letters, so the three targets are the only
  // reds at the start.
  const std::vector<std::string> rows = {"GBYG", "BYGB", "YBYB", "GYBG"};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Targets stand at (0, 0), (0, 1) and (3, 3) and replace the letter given there. The first
      // two touch and can be matched; the third is alone.
      const bool isTarget = (x == 0 && (y == 0 || y == 1)) || (x == 3 && y == 3);
      // Row y is read from the end of the list because y grows upwards. For (1, 2) this is
      // rows[1][1] = 'Y', and its place in "RGBYPO" gives design colour 3.
      const char c = rows[size_t(3 - y)][size_t(x)];
      const std::string chip = "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"" +
                               std::to_string(std::string("RGBYPO").find(c)) + "\" /></c>";
      slots += slot(x, y, isTarget ? red : chip);
    }
  // No count parameter is passed: the 3 shown at the start has been counted on the board.
  Play(Design(slots, R"(star3="100000")", Goal("ClearRed")));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  auto* goal = GoalOf<CollectionGoal>();
  ASSERT_TRUE(goal);
  EXPECT_EQ(Shown(goal), "3");
  EXPECT_FALSE(goal->IsComplete());
  // Clears the two touching targets, 3 - 2 = 1. The one at (3, 3) keeps the goal open.
  Move(0, 0);
  EXPECT_EQ(Shown(goal), "1");
  EXPECT_FALSE(goal->IsComplete());
  // Without its counter (the panel was hidden) the goal still looks at the board.
  for (auto& counter : goal->counters) engine::GameObject::Destroy(counter->gameObject());
  Frames(1);
  EXPECT_FALSE(goal->IsComplete()) << "one target is left";
}

// The mask "4,2" turns design colour 0 into purple and 1 into blue. The parameters count_0 and
// count_1 use design numbers, while colorTarget and colorCounters are asked by the colour in play,
// so both have to go through the same mask. StarsGoal is out of reach and keeps the level running
// once the colours are done.
TEST_F(GoalTest, ColorsAreCountedInTheColorsOfTheAttempt) {
  // Design colours 0 and 1 play as purple and blue.
  Play(Design(
      Board({"RRGR", "GRGG", "RGRG", "GRGR"}), R"(color="2" mask="4,2" star3="100000")",
      Goal("ColorCollectionGoal", Param("count", 2) + Param("count_0", 3) + Param("count_1", 0)) + Goal("StarsGoal")));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  auto* goal = GoalOf<ColorCollectionGoal>();
  ASSERT_TRUE(goal);
  EXPECT_EQ(goal->colorTarget.Get(ItemColor::Purple), 3);
  ASSERT_EQ(goal->counters.size(), 2u) << "one counter per colour";
  auto* purple = dynamic_cast<TargetCounterColor*>(goal->colorCounters.Get(ItemColor::Purple).get());
  auto* blue = dynamic_cast<TargetCounterColor*>(goal->colorCounters.Get(ItemColor::Blue).get());
  ASSERT_TRUE(purple && blue);
  EXPECT_EQ(purple->value, "3");
  EXPECT_TRUE(blue->complete) << "nothing wanted: complete from the start";
  Move(0, 3);  // the purple group at the top left: 3 chips
  EXPECT_EQ(goal->colorTarget.Get(ItemColor::Purple), 0);
  EXPECT_TRUE(purple->complete);
  EXPECT_TRUE(goal->IsComplete());
  pugi::xml_document doc;
  goal->Serialize(doc.append_child("ColorCollectionGoal"));
  // The numbers left are written as one list in a single attribute, here 3 - 3 = 0 for purple and
  // the 0 that blue began with.
  EXPECT_STREQ(doc.child("ColorCollectionGoal").attribute("count").value(), "0,0");
}

// The goal must count a chip when it has gone and not when its destruction is announced. StarsGoal
// stays open so that reaching the target does not end the level under the test.
TEST_F(GoalTest, IngredientsCountWhenTheyAreGone) {
  Play(Design(FullBoard(), R"(star3="100000")", Goal("RedIngredients", Param("target", 2)) + Goal("StarsGoal")));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  auto* goal = GoalOf<IngredientsGoal>();
  ASSERT_TRUE(goal);
  bool countedEarly = false;
  // Looks at the goal each time a content is about to be destroyed. The |= keeps a single early
  // count on record, even if later calls find nothing wrong.
  Project::onSlotContentPrepareToDestroy.Add([&](ISlotContent*) { countedEarly |= goal->targetCount < 2; });
  Move(0, 3);
  EXPECT_FALSE(countedEarly);
  EXPECT_EQ(goal->targetCount, 0);
  EXPECT_EQ(Shown(goal), "done");
}

// The design is given no goals, and the StarsGoal found below comes from the fixture's default.
TEST_F(GoalTest, TheStarsCounterShowsTheStarsStillMissing) {
  Play(Design(FullBoard(), R"(star1="10" star2="20" star3="500")"));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  auto* goal = GoalOf<StarsGoal>();
  ASSERT_TRUE(goal);
  EXPECT_EQ(Shown(goal), "3");
  // Reaching a limit exactly is enough: 20 points meet both 10 and 20, so 3 - 2 = 1 star is
  // missing.
  Move(0, 3);  // 20 points: two stars
  EXPECT_EQ(Shown(goal), "1");
  // 20 + 480 = 500, exactly the third limit. No frame is stepped before the check, so the counter
  // has to be refreshed within this call.
  session->AddScorePoint(480);
  EXPECT_EQ(Shown(goal), "done") << "refreshed when the star is reached";
  EXPECT_TRUE(goal->IsComplete());
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct TimerCase {
  const char* name;
  std::string goals;
  bool won;
};

class TimerLevel : public GoalTest, public testing::WithParamInterface<TimerCase> {};

// A timer goal counts as met while it has time left. A level of timers alone is therefore won at
// the first check, while one that also needs stars goes on until the clock reaches its end and is
// then lost.
TEST_P(TimerLevel, TheClockEndsTheLevelThroughTheGoalCheck) {
  const TimerCase c = GetParam();
  Play(Design(FullBoard(), R"(star3="100000")", c.goals));
  ASSERT_TRUE(RunUntilOver(30));
  // Compares the whole list: the shell must hear of the ending once, with no second call and no
  // call of the other kind.
  EXPECT_EQ(shell.calls, std::vector<std::string>{c.won ? "OnGameWin" : "OnGameLose"});
  // Only a lost level has this tail of modes to check, because the won cases end before the clock
  // matters.
  if (!c.won) {
    // The clock asked for the goal check from Wait; the check found the time up.
    const std::vector<PM> ending(modes.end() - 3, modes.end());
    EXPECT_EQ(ending, (std::vector<PM>{PM::TargetChecking, PM::TargetChecking, PM::YouLose}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Timers, TimerLevel,
    testing::Values(
        TimerCase{"alone_is_met_at_once", R"(<goal type="TimerGoal"><param name="timer" value="3" /></goal>)", true},
        TimerCase{
            "two_timers_are_met_at_once",
            R"(<goal type="TimerGoal"><param name="timer" value="3" /></goal><goal type="TimerGoal"><param name="timer" value="5" /></goal>)",
            true},
        TimerCase{"runs_out_before_the_stars",
                  R"(<goal type="StarsGoal" /><goal type="TimerGoal"><param name="timer" value="3" /></goal>)", false}),
    [](const auto& info) { return std::string(info.param.name); });

// StarsGoal is needed beside the timer, since a timer alone would win the level before its clock
// could be watched.
TEST_F(GoalTest, TheClockStandsStillWhileTheLevelIsNotPlayed) {
  Play(Design(FullBoard(), R"(star3="100000")", Goal("StarsGoal") + Goal("TimerGoal", Param("timer", 65))));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  auto* timer = GoalOf<TimerGoal>();
  ASSERT_TRUE(timer);
  Frames(130);
  // The exact second reached after 130 frames is not assumed. The value is read here, and later
  // checks are made relative to it.
  const int running = timer->time;
  EXPECT_LT(running, 65);
  session->isPlaying = false;
  Frames(180);
  EXPECT_EQ(timer->time, running);
  session->isPlaying = true;
  // A little more than one second, enough for a single tick. The next value must be exactly one
  // lower, so the time spent stopped is not made up for afterwards.
  ASSERT_TRUE(RunUntil([&] { return timer->time != running; }, 1.1f));
  EXPECT_EQ(timer->time, running - 1);
  EXPECT_EQ(Shown(timer), TimerGoal::TimerFormat(running - 1));
  // 65 seconds are one minute and five, with the seconds padded to two digits.
  EXPECT_EQ(TimerGoal::TimerFormat(65), "1:05");
}

// With count 2 on a board four rows high the liquid covers rows 0 and 1. Row 0 rises to row 1 and
// stops there; row 3 falls to row 2 and stops there. The two rows that meet at the surface have no
// fall of their own.
TEST_F(GoalTest, TheFloodSetsTheFallOfEveryRow) {
  Play(Design(FullBoard(), R"(star3="100000")", Goal("FloodGoal", Param("count", 2))));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  auto* goal = GoalOf<FloodGoal>();
  ASSERT_TRUE(goal);
  // Called directly, so the falls are those of count 2 and do not depend on what the level has
  // done so far.
  goal->ApplyLevel();
  // Reads column 0 only and lists the sides this slot passes its chips to. An empty list means
  // that chips rest there.
  auto sides = [](int y) {
    std::vector<Side> out;
    for (auto& [side, target] : Slot::HasSlot(0, y)->falling) out.push_back(side);
    return out;
  };
  EXPECT_EQ(sides(0), std::vector<Side>{Side::Top});
  EXPECT_TRUE(sides(1).empty());
  EXPECT_TRUE(sides(2).empty());
  EXPECT_EQ(sides(3), std::vector<Side>{Side::Bottom});
  // The side alone is not enough: the entry must also hold the slot the chip moves into, here the
  // one above.
  EXPECT_EQ(Slot::HasSlot(0, 0)->falling.Get(Side::Top).get(), Slot::HasSlot(0, 1));
  EXPECT_FALSE(goal->IsComplete());
  // The field is four rows high, so 4 is the first count with no row left above the liquid; 2 was
  // not enough.
  goal->count = 4;
  EXPECT_TRUE(goal->IsComplete()) << "the liquid fills the field";
}

struct PreviewCase {
  const char* name;
  std::string goal;
  std::string target;
};

class GoalPreview : public GoalTest, public testing::WithParamInterface<PreviewCase> {};

// A preview is made before any level is played. The template is asked with the design and its goal
// record, so the number must come from the record and not from a running goal.
TEST_P(GoalPreview, ShowsTheDesignsTargetOrDone) {
  const PreviewCase c = GetParam();
  auto design = Design(FullBoard(), "", c.goal);
  LevelGoalInfo& info = design->goals.front();
  ILevelGoal* templ = info.goalTemplate.get();
  ASSERT_TRUE(templ);
  auto target = templ->GetPreviewCounters(nullptr, design.get(), &info, PreviewType::Target);
  // One counter in each case. The colour case gets by with one because its count parameter asks
  // for a single colour.
  ASSERT_EQ(target.size(), 1u);
  EXPECT_EQ(target[0]->value, c.target);
  EXPECT_FALSE(target[0]->complete);
  // The same record asked for the finished state: only the complete mark matters here, whatever
  // value the counter carries.
  auto done = templ->GetPreviewCounters(nullptr, design.get(), &info, PreviewType::Complete);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0]->complete);
}

// Most values pass straight through from the parameter. The timer is formatted, 125 = 2 x 60 + 5
// giving "2:05", and the stars goal has no parameter and shows all three stars.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GoalPreview,
    testing::Values(
        PreviewCase{"collection", R"(<goal type="RedCollection"><param name="count" value="7" /></goal>)", "7"},
        PreviewCase{"merge", R"(<goal type="RedMerge"><param name="count" value="30" /></goal>)", "30"},
        PreviewCase{"timer", R"(<goal type="TimerGoal"><param name="timer" value="125" /></goal>)", "2:05"},
        PreviewCase{"stars", R"(<goal type="StarsGoal" />)", "3"},
        PreviewCase{
            "colour",
            R"(<goal type="ColorCollectionGoal"><param name="count" value="1" /><param name="count_0" value="9" /></goal>)",
            "9"},
        PreviewCase{"ingredients", R"(<goal type="RedIngredients"><param name="target" value="4" /></goal>)", "4"}),
    [](const auto& info) { return std::string(info.param.name); });

// A goal is written to a node and read back into an empty record. The values must come back under
// the parameter names a design uses, so that the record can stand in for the design's own goal.
TEST_F(GoalTest, TheSavedNumbersGoBackIntoADesignRecord) {
  Play(Design(FullBoard(), R"(star3="100000")",
              Goal("RedCollection", Param("count", 9)) + Goal("TimerGoal", Param("timer", 40)) +
                  Goal("ColorCollectionGoal", Param("count", 2) + Param("count_0", 4) + Param("count_1", 6))));
  ASSERT_TRUE(RunUntilMode(PM::Wait));
  // Takes two reds, so the numbers saved differ from those in the design: the collection goes from
  // 9 to 7 and the red colour from 4 to 2.
  Move(0, 3);
  for (ILevelGoal* goal : session->GetGoals()) {
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("goal");
    goal->Serialize(node);
    // Starts empty for each goal, so any number found in it was put there by Deserialize.
    LevelGoalInfo record;
    goal->Deserialize(node, &record);
    if (auto* c = dynamic_cast<CollectionGoal*>(goal)) {
      EXPECT_EQ(record.Item("count").Int(), c->count);
    }
    if (auto* t = dynamic_cast<TimerGoal*>(goal)) {
      // The time left depends on the frames run so far, so it is compared with the live goal and
      // not with a fixed number.
      EXPECT_EQ(record.Item("timer").Int(), t->time);
    }
    if (auto* k = dynamic_cast<ColorCollectionGoal*>(goal)) {
      EXPECT_EQ(record.Item("count_0").Int(), k->colorTarget.Get(ItemColor::Red));
      EXPECT_EQ(record.Item("count_1").Int(), k->colorTarget.Get(ItemColor::Green));
    }
  }
  // Fixed numbers after the loop: comparing a record with its goal would also succeed if the move
  // had counted nothing.
  EXPECT_EQ(GoalOf<CollectionGoal>()->count, 7);
  EXPECT_EQ(GoalOf<ColorCollectionGoal>()->colorTarget.Get(ItemColor::Red), 2);
}

}  // namespace
