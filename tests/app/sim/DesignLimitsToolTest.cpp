// Designs with numbers outside their limits, run through `morvi-sim validate` as an operator runs
// it and started on the level screen (as `morvi-sim play` and the game start them): both refuse
// each one, naming the file, the field and the limit; and
// what validate warns about or refuses beyond the reader's own checks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "rule/scene/GameSceneLevel.h"
#include "support/SimRun.h"
#include "support/TestWorld.h"

using morvi_test::Sim;
using morvi_test::SimRun;

namespace {

constexpr const char* kChip = R"(<c name="SimpleChip" type="0"><p name="color" value="0" color="100" /></c>)";

// A 4 by 4 board with generators on top, one stars goal; `root` is laid over the root
// attributes, `goals`, `extraSlots` and `top` (the content of the top row) replace their parts.
struct DesignSketch {
  std::string root;
  std::string goals;
  std::string extraSlots;
  std::string top;

  DesignSketch(std::string root_ = "", std::string goals_ = R"(<goal type="StarsGoal" />)",
               std::string extraSlots_ = "", std::string top_ = R"(<c name="Generator" type="2" />)")
      : root(std::move(root_)), goals(std::move(goals_)), extraSlots(std::move(extraSlots_)), top(std::move(top_)) {}
};

std::string Attr(const std::string& root, const std::string& name, const std::string& fallback) {
  const size_t at = root.find(name + "=\"");
  if (at == std::string::npos) return name + "=\"" + fallback + "\"";
  const size_t end = root.find('"', at + name.size() + 2);
  return root.substr(at, end + 1 - at);
}

std::string DesignText(const DesignSketch& s) {
  std::string text = "<level type=\"MatchClickRule\" bonus=\"BombsBonus\" " + Attr(s.root, "number", "1") + " " +
                     Attr(s.root, "deep", "0") + " " + Attr(s.root, "deepHeight", "12") +
                     " tazletsizeW=\"3\" tazletsizeH=\"3\" fullFragment=\"0\" maxCreatedFragment=\"0\" "
                     "beforeSolveMaxFragment=\"0\" createdSameFragment=\"false\" " +
                     Attr(s.root, "color", "3") + " " + Attr(s.root, "size", "(4, 4)") +
                     " star1=\"100\" star2=\"200\" star3=\"300\" " + Attr(s.root, "moves", "20") + " path=\"\" " +
                     Attr(s.root, "mask", "") + " " + Attr(s.root, "physic", "") + ">\n";
  text += "<parameters /><goals>" + s.goals + "</goals><extensions /><slots>\n";
  for (int x = 0; x < 4; ++x)
    for (int y = 0; y < 4; ++y) {
      text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
      if (y == 3) text += s.top;
      text += std::string(kChip) + "</slot>\n";
    }
  text += s.extraSlots + "</slots></level>\n";
  return text;
}

// The folder of the written designs, made once per run of the test program.
const std::string& Folder() {
  static const std::string folder = morvi_test::TempDir("design-limits");
  return folder;
}

std::string Write(const std::string& name, const std::string& text) {
  const std::string path = Folder() + "/" + name + ".xml";
  std::ofstream(path) << text;
  return path;
}

std::string Case(const std::string& inner) {
  // A generator case: a content record as the text of a parameter (escaped, as in a design).
  std::string escaped;
  for (char c : inner) escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '"' ? "&quot;" : std::string(1, c);
  return R"(<c name="GeneratorExtended" type="2"><p name="case1" value="0" color="100">)" + escaped + "</p></c>";
}

class DesignLimitsTool : public morvi_test::WorldTest {};

}  // namespace

TEST_F(DesignLimitsTool, ValidateAndPlayRefuseEveryNumberOutsideItsLimit) {
  struct Row {
    const char* name;
    DesignSketch sketch;
    const char* fault;  // names the field and the limit
  };
  const std::string chips = R"(<c name="SimpleChip" type="0"><p name="_weight" value="1" color="100" /></c>)";
  const Row rows[] = {
      {"size_zero", {R"~(size="(0, 0)")~"}, R"~("size.x" is 0; the limit is 1 to 32 (DesignLimits::maxSize))~"},
      {"size_negative", {R"~(size="(-3, -3)")~"}, R"("size.x" is -3; the limit is 1 to 32)"},
      {"size_huge",
       {R"~(size="(4, 100000)")~"},
       R"~("size.y" is 100000; the limit is 1 to 32 (DesignLimits::maxSize))~"},
      {"deep_height_overflow",
       {R"(deep="1" deepHeight="-2147483648")"},
       R"~("deepHeight" is -2147483648; the limit is 1 to 50 (DesignLimits::maxDeepHeight))~"},
      {"deep_height_not_taller", {R"(deep="1" deepHeight="4")"}, R"(a deep level is taller than its 4 rows in play)"},
      {"moves_zero", {R"(moves="0")"}, R"~("moves" is 0; the limit is 1 to 999 (DesignLimits::maxMoves))~"},
      {"moves_negative", {R"(moves="-5")"}, R"("moves" is -5; the limit is 1 to 999)"},
      {"moves_forever", {R"(moves="2147483647")"}, R"("moves" is 2147483647; the limit is 1 to 999)"},
      {"slot_outside",
       {"", R"(<goal type="StarsGoal" />)", "<slot position=\"(7, 1)\">" + std::string(kChip) + "</slot>"},
       "slot (7, 1): outside the field of 4 by 4 slots"},
      {"too_many_goals",
       {"",
        [] {
          std::string g;
          for (int i = 0; i < 9; ++i) g += R"(<goal type="StarsGoal" />)";
          return g;
        }()},
       "more than 8 goals; the limit is 8 (DesignLimits::maxGoals)"},
      {"goal_amount",
       {"", R"(<goal type="MergeGoal"><param name="count" value="100000" /></goal>)"},
       R"~(goal 1: "count" is 100000; the limit is 0 to 9999 (DesignLimits::maxGoalAmount))~"},
      {"timer_negative",
       {"", R"(<goal type="TimerGoal"><param name="timer" value="-1" /></goal>)"},
       R"~("timer" is -1; the limit is 1 to 3600 (DesignLimits::maxTimerSeconds))~"},
      {"mask_not_a_colour", {R"(mask="0,1,7")"}, R"("mask" holds 7)"},
      {"generator_case_unreadable",
       {"", R"(<goal type="StarsGoal" />)", "", R"(<c name="GeneratorExtended" type="2"><p name="case1">junk</p></c>)"},
       R"(case "case1": not a content record)"},
      {"generator_makes_a_modifier",
       {"", R"(<goal type="StarsGoal" />)", "", Case(R"(<c name="Generator" type="2"></c>)")},
       "is not of type 0 (chip); a generator makes chips only"},
      {"generator_makes_a_bomb",
       {"", R"(<goal type="StarsGoal" />)", "", Case(R"(<c name="GrayBomb" type="0"></c>)")},
       "\"GrayBomb\" is not a plain chip; a generator makes chips only"},
      {"generator_weightless",
       {"", R"(<goal type="StarsGoal" />)", "",
        Case(R"(<c name="SimpleChip" type="0"><p name="_weight" value="0" /></c>)")},
       "the weight \"_weight\" must be above 0"},
  };
  // The base design itself is sound, with a generator case that makes chips.
  const std::string sound =
      Write("sound", DesignText(DesignSketch("", R"(<goal type="StarsGoal" />)", "", Case(chips))));
  std::string all = sound;
  for (const Row& row : rows) all += " " + Write(row.name, DesignText(row.sketch));
  const SimRun v = Sim("validate " + all);
  EXPECT_EQ(v.status, 1) << v.out;
  EXPECT_NE(v.out.find("ok     " + sound), std::string::npos) << v.out;
  EXPECT_NE(v.out.find(std::to_string(std::size(rows) + 1) + " designs: 1 ok, " + std::to_string(std::size(rows)) +
                       " faulty"),
            std::string::npos)
      << v.out;

  // The level screen refuses each the same way (morvi-sim play prints its first error).
  GameSceneLevel::ResetWorld();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string path = Folder() + "/" + row.name + ".xml";
    // One line per design, naming it once, with the field and the limit.
    const size_t line = v.out.find("FAULT  " + path + ": ");
    ASSERT_NE(line, std::string::npos) << v.out;
    const std::string text = v.out.substr(line, v.out.find('\n', line) - line);
    EXPECT_NE(text.find(row.fault), std::string::npos) << text;
    EXPECT_EQ(text.find(path, 7 + path.size()), std::string::npos) << text;

    GameSceneLevel game;
    ASSERT_TRUE(game.ok()) << game.errors.front();
    EXPECT_FALSE(game.StartText(DesignText(row.sketch), path));
    ASSERT_FALSE(game.errors.empty());
    EXPECT_NE(game.errors.front().find(path + ": "), std::string::npos) << game.errors.front();
    EXPECT_NE(game.errors.front().find(row.fault), std::string::npos) << game.errors.front();
  }
  GameSceneLevel::ResetWorld();
  // And so does the runner's own command.
  const SimRun p = Sim("play --file " + Folder() + "/moves_zero.xml");
  EXPECT_EQ(p.status, 1);
  EXPECT_TRUE(p.out.empty()) << p.out;
  EXPECT_NE(p.err.find(R"~("moves" is 0; the limit is 1 to 999 (DesignLimits::maxMoves))~"), std::string::npos)
      << p.err;
}

TEST_F(DesignLimitsTool, ValidateWarnsOnDesignsThatReadButPlayOddly) {
  struct Row {
    const char* name;
    DesignSketch sketch;
    const char* warning;
  };
  const Row rows[] = {
      {"lone_timer",
       {"", R"(<goal type="TimerGoal"><param name="timer" value="60" /></goal>)"},
       "the only goal is a timer: the level is won by lasting out the time"},
      {"colour_outside_mask",
       {"", R"(<goal type="StarsGoal" />)",
        R"~(<slot position="(0, 4)"><c name="SimpleChip" type="0"><p name="color" value="0" color="4" /></c></slot>)~"},
       R"~(slot (0, 4): "SimpleChip" has the colour Purple (4), beyond the level's 3 colours; it is played as Red)~"},
      {"unknown_gravity", {R"(physic="Sidewayz")"}, R"("physic" names no gravity: "Sidewayz")"},
  };
  std::string all;
  for (const Row& row : rows) {
    DesignSketch sketch = row.sketch;
    // The colour row needs a fifth row in the field to hold its slot.
    if (std::string(row.name) == "colour_outside_mask") sketch.root = R"~(size="(4, 5)")~";
    all += " " + Write(row.name, DesignText(sketch));
  }
  const SimRun v = Sim("validate" + all);
  EXPECT_EQ(v.status, 0) << v.out;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_NE(v.out.find("warn   " + Folder() + "/" + row.name + ".xml: " + row.warning), std::string::npos) << v.out;
  }
}

TEST_F(DesignLimitsTool, ValidateRefusesABoardOnWhichNoMoveCanBeMade) {
  // 13 chips on the dark squares of a 5 by 5 board: none touches another.
  std::string slots;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
      if ((x + y) % 2 == 0)
        slots += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">" + kChip + "</slot>\n";
  std::string text = DesignText(DesignSketch(R"~(size="(5, 5)")~"));
  text = text.substr(0, text.find("<slots>") + 7) + slots + "</slots></level>\n";
  const std::string path = Write("isolated_chips", text);
  const SimRun v = Sim("validate " + path);
  EXPECT_EQ(v.status, 1) << v.out;
  EXPECT_NE(v.out.find("FAULT  " + path +
                       ": no move can ever be made: none of the 13 slots touches another, so no group can form"),
            std::string::npos)
      << v.out;
}

TEST_F(DesignLimitsTool, DevicesAndFifosAreRefusedAtOnce) {
  const std::string fifo = morvi_test::TempDir("design-fifo") + "/design.xml";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string taps = Write("taps_fifo_design", DesignText(DesignSketch("")));
  for (const std::string& file : {std::string("/dev/zero"), fifo}) {
    SCOPED_TRACE(file);
    // No writer ever opens the FIFO: a run that waited on it would never end.
    const SimRun v = Sim("validate " + file);
    EXPECT_EQ(v.status, 1);
    EXPECT_NE(v.out.find("FAULT  " + file + ": not a regular file"), std::string::npos) << v.out;
    const SimRun p = Sim("play --file " + file);
    EXPECT_NE(p.err.find(file + ": not a regular file"), std::string::npos) << p.err;
    const SimRun t = Sim("play --file " + taps + " --taps " + file);
    EXPECT_NE(t.err.find(file + ": not a regular file"), std::string::npos) << t.err;
  }
}
