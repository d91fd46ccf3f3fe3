// The smart colour generator on boards built from designs: the settled model, the landing cell
// and its neighbours, the few-moves and many-moves answers, the goal colours first, seeded
// reproducibility, and its use by the chip generators for beginners.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "board/contents/IBlock.h"
#include "board/contents/SimpleChip.h"
#include "board/slots/IColorPredictor.h"
#include "kit/profile/CurrentUser.h"
#include "kit/values/PlayRandom.h"
#include "rule/MatchClickSmartGenerator.h"
#include "rule/RuleTypes.h"
#include "tests/board/PlayFixture.h"

using level_test::DesignText;
using play_test::PlayTest;

namespace {

struct TestBlock : IBlock {
  bool CanItContainChip() override { return false; }
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

// A chip that is not the plain chip.
struct TestOtherChip : IChip {
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

// Slot records of a grid given top row first: R G B Y plain chips of design colours 0 to 3,
// '.' an empty slot, '#' a block, 'S' another chip, 'x' no slot.
std::string Grid(const std::vector<std::string>& rows) {
  std::string text;
  const int height = int(rows.size());
  for (int x = 0; x < int(rows.front().size()); ++x)
    for (int y = 0; y < height; ++y) {
      const char cell = rows[size_t(height - 1 - y)][size_t(x)];
      if (cell == 'x') continue;
      text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
      const std::string colors = "RGBY";
      if (auto i = colors.find(cell); i != std::string::npos)
        text += "<c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"" + std::to_string(i) +
                "\" /></c>";
      if (cell == '#') text += R"(<c name="TestBlock" type="1" />)";
      if (cell == 'S') text += R"(<c name="OtherChip" type="0" />)";
      text += "</slot>\n";
    }
  return text;
}

class SmartGeneratorTest : public PlayTest {
 protected:
  void SetUp() override {
    RegisterRuleTypes();  // before the game's templates are read
    PlayTest::SetUp();
    MatchClickSmartGenerator::InstallPredictor();  // the set-up starts with none
    engine::ComponentRegistry::Register<TestBlock>("TestBlock");
    engine::ComponentRegistry::Register<TestOtherChip>("TestOtherChip");
    AddTemplate(R"({"name":"TestBlock","components":[{"type":"TestBlock"}]})", "TestBlock.json");
    AddTemplate(R"({"name":"OtherChip","components":[{"type":"TestOtherChip"}]})", "OtherChip.json");
    smart = engine::GameObject::Create("SmartGenerator")->AddComponent<MatchClickSmartGenerator>();
  }

  // Builds the grid (out of play: nothing moves).
  void Board(const std::vector<std::string>& rows, const std::string& goals = R"(<goal type="StarsGoal" />)") {
    Prepare(Read(DesignText(int(rows.front().size()), int(rows.size()), "", Grid(rows), goals)));
  }
  ItemColor Predict(int2 at, const std::optional<std::vector<ItemColor>>& targets = std::nullopt, int percent = 10) {
    return smart->PredictNextSlots(at, 10, 2, targets, percent);
  }
  static ItemColor ColorAt(int x, int y) {
    auto* chip = dynamic_cast<SimpleChip*>(ChipAt(x, y));
    return chip ? chip->color() : ItemColor::Unknown;
  }
  std::optional<ItemColor> Model(int x, int y) const {
    for (const auto& [cell, color] : smart->currentSlots)
      if (cell == int2(x, y)) return color;
    return std::nullopt;
  }

  MatchClickSmartGenerator* smart = nullptr;
};

}  // namespace

TEST_F(SmartGeneratorTest, IsFoundInTheSceneAndKept) {
  EXPECT_EQ(MatchClickSmartGenerator::Instance(), smart);
  EXPECT_EQ(MatchClickSmartGenerator::Instance(), smart);
}

TEST_F(SmartGeneratorTest, TheModelSettlesEveryColumnOntoTheNearestBlockerBelow) {
  // Column 0, bottom up: hole, blocker, hole, chip: the chip settles on the blocker. Column 1
  // has no slot at row 2: its chip drops past the missing cell to the bottom. Column 2 is full.
  Board({"RBG", ".xB", "#.Y", "..R"});
  const ItemColor red = ColorAt(0, 3), blue = ColorAt(1, 3), green = ColorAt(2, 3);
  Predict({1, 3});
  EXPECT_EQ(Model(0, 0), ItemColor::Unknown);
  EXPECT_EQ(Model(0, 1), ItemColor::Uncolored);
  EXPECT_EQ(Model(0, 2), red);
  EXPECT_EQ(Model(0, 3), ItemColor::Unknown);
  EXPECT_EQ(Model(1, 2), std::nullopt) << "a missing cell is not part of the model";
  EXPECT_EQ(Model(1, 0), blue);
  EXPECT_EQ(Model(1, 1), ItemColor::Unknown);
  EXPECT_EQ(Model(1, 3), ItemColor::Unknown);
  EXPECT_EQ(Model(2, 3), green);
  // The board itself is untouched.
  EXPECT_EQ(ColorAt(0, 3), red);
}

struct OpenCase {
  const char* name;
  std::vector<std::string> rows;
  int2 generator;
};
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class LeftOpen : public SmartGeneratorTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(LeftOpen, TheColorIsLeftToTheChip) {
  Board(GetParam().rows);
  EXPECT_EQ(Predict(GetParam().generator), ItemColor::Unknown) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Boards, LeftOpen,
                         testing::Values(OpenCase{"the generator's column has no empty cell", {"RG", "GR"}, {0, 1}},
                                         // The landing cell (1, 0): a blocker left, a hole right, another chip above.
                                         OpenCase{"no matchable neighbour", {"RSB", "#.x"}, {1, 1}}),
                         [](const testing::TestParamInfo<OpenCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

TEST_F(SmartGeneratorTest, WithPlentyOfMovesItFeedsAColorNoNeighbourHas) {
  // Ten horizontal pairs; the landing cell (0, 5) touches a red chip below and a blue one right.
  Board({".BYB", "RRGG", "BBYY", "RRGG", "BBYY", "RRGG"});
  const std::set<ItemColor> near{ColorAt(0, 4), ColorAt(1, 5)};
  std::set<ItemColor> expected;
  for (const auto& [from, to] : SessionInfo::current->colorMask)
    if (!near.count(to)) expected.insert(to);
  ASSERT_EQ(expected.size(), 2u);
  std::set<ItemColor> seen;
  for (int i = 0; i < 40; ++i) {
    const ItemColor c = Predict({0, 5});
    EXPECT_TRUE(expected.count(c)) << int(c);
    seen.insert(c);
  }
  EXPECT_EQ(seen, expected) << "either colour is drawn";
}

struct FewMovesCase {
  const char* name;
  std::vector<std::string> rows;
  int2 expectedFrom;  // the chip whose colour is the answer
};
void PrintTo(const FewMovesCase& c, std::ostream* os) { *os << c.name; }

class FewMoves : public SmartGeneratorTest, public testing::WithParamInterface<FewMovesCase> {};

TEST_P(FewMoves, ItGrowsAGroupTowardsABombOrGivesALonelyChipAPartner) {
  const FewMovesCase& c = GetParam();
  Board(c.rows);
  const ItemColor expected = ColorAt(c.expectedFrom.x, c.expectedFrom.y);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Predict({0, 3}), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Boards, FewMoves,
                         testing::Values(
                             // The red square of four touches the landing cell (0, 3) and is the only bomb candidate.
                             FewMovesCase{"grows the group", {".RRY", "YRRG", "GBBG", "RYRR"}, {1, 3}},
                             // Two more squares of four elsewhere: the lonely yellow chip below gets its partner.
                             FewMovesCase{"enough bomb candidates", {".RRYBY", "YRRGGB", "GBBGGY", "RBBYRG"}, {0, 2}},
                             // No group at all: one of the lonely neighbours; here only the one below.
                             FewMovesCase{"lonely neighbour", {".xx", "Gxx", "RBY", "BYR"}, {0, 2}}),
                         [](const testing::TestParamInfo<FewMovesCase>& info) {
                           return "Case" + std::to_string(info.index);
                         });

struct GoalCase {
  int colors;  // needed colours given (all the same colour)
  int percent;
  int low, high;  // hits of the needed colour in 1000 predictions
};

class GoalColors : public SmartGeneratorTest, public testing::WithParamInterface<GoalCase> {};

TEST_P(GoalColors, AreFedBeforeAnyBoardAnalysis) {
  const GoalCase c = GetParam();
  Board({"RG", "GR"});  // full: the board analysis alone answers Unknown
  SeedRandomStreams(99);
  const std::vector<ItemColor> targets(size_t(c.colors), ColorAt(0, 0));
  int hits = 0;
  for (int i = 0; i < 1000; ++i) {
    const ItemColor got = Predict({0, 1}, targets, c.percent);
    if (got == ColorAt(0, 0)) {
      ++hits;
    } else {
      EXPECT_EQ(got, ItemColor::Unknown);
    }
  }
  EXPECT_GE(hits, c.low);
  EXPECT_LE(hits, c.high);
}

INSTANTIATE_TEST_SUITE_P(Chances, GoalColors,
                         testing::Values(GoalCase{1, 10, 80, 140},      // 11 in 100
                                         GoalCase{2, 10, 175, 250},     // 21 in 100
                                         GoalCase{10, 10, 1000, 1000},  // always
                                         GoalCase{1, 0, 0, 0}));        // no percent, no goal colour

TEST_F(SmartGeneratorTest, SeededPredictionsAreReproducible) {
  Board({".BYB", "RRGG", "BBYY", "RRGG", "BBYY", "RRGG"});
  auto run = [&](std::uint32_t seed) {
    SeedRandomStreams(seed);
    std::vector<ItemColor> out;
    for (int i = 0; i < 30; ++i) out.push_back(Predict({0, 5}, std::vector<ItemColor>{ColorAt(1, 0)}));
    return out;
  };
  const auto first = run(5);
  EXPECT_EQ(run(5), first);
  EXPECT_NE(run(6), first);
}

// ---- use by the chip generators ----

struct BeginnerCase {
  int playerLevel;
  bool colorGoal;
};

class GeneratorPrediction : public SmartGeneratorTest, public testing::WithParamInterface<BeginnerCase> {};

TEST_P(GeneratorPrediction, OnlyPlayersBelowLevelTwentyGetPredictedColors) {
  const BeginnerCase c = GetParam();
  auto user = std::make_unique<CurrentUser>();
  User::LevelStatistic won;
  won.bestScore = 100;
  user->sessions.Set(c.playerLevel - 1, won);
  CurrentUser::SetMain(std::move(user));
  ASSERT_EQ(CurrentUser::main()->level(), c.playerLevel);

  // Count the generators' questions, passing them on to the smart generator.
  SlotGenerator::isUseSmartGenerator = true;
  IColorPredictor* predict = IColorPredictor::Current();
  ASSERT_TRUE(predict) << "the rule layer connects the generators";
  std::vector<std::optional<std::vector<ItemColor>>> asked;
  std::vector<ItemColor> answers;
  struct Asking : IColorPredictor {
    IColorPredictor* next;
    std::vector<std::optional<std::vector<ItemColor>>>& asked;
    std::vector<ItemColor>& answers;
    Asking(IColorPredictor* n, std::vector<std::optional<std::vector<ItemColor>>>& a, std::vector<ItemColor>& r)
        : next(n), asked(a), answers(r) {}
    ItemColor PredictNextSlots(int2 at, int moves, int combine, const std::optional<std::vector<ItemColor>>& targets,
                               int percent) override {
      EXPECT_EQ(at, int2(0, 2));
      EXPECT_EQ(moves, 10);
      EXPECT_EQ(combine, 2);
      EXPECT_EQ(percent, 10);
      asked.push_back(targets);
      answers.push_back(next->PredictNextSlots(at, moves, combine, targets, percent));
      return answers.back();
    }
  } asking(predict, asked, answers);
  IColorPredictor::Use(&asking);
  struct PutBack {
    IColorPredictor* was;
    ~PutBack() { IColorPredictor::Use(was); }
  } putBack{predict};

  const std::string goals = c.colorGoal ? R"(<goal type="ColorCollectionGoal"><param name="count" value="1" />)"
                                          R"(<param name="count_0" value="5" /></goal>)"
                                        : R"(<goal type="StarsGoal" />)";
  Prepare(Read(DesignText(2, 3, "", Grid({"xx", "..", "RG"}) + play_test::GeneratorSlot(0, 2), goals)));
  Play();
  ASSERT_GT(Settle(), 0);
  auto* generator = ILiveContent::GetAll<SlotGenerator>().front();
  if (c.playerLevel < 20) {
    ASSERT_EQ(asked.size(), 2u) << "one question per chip made";
    for (const auto& targets : asked) {
      ASSERT_EQ(targets.has_value(), c.colorGoal);
      if (targets) {
        EXPECT_EQ(*targets, std::vector<ItemColor>{SessionInfo::current->colorMask.at(ItemColor::Red)});
      }
    }
    EXPECT_EQ(generator->nextColor, answers.back());
    // The first chip lands on the red chip at (0, 0) beside the green one: it is given a partner.
    EXPECT_EQ(ColorAt(0, 1), answers.front());
  } else {
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(generator->nextColor, ItemColor::Unknown);
  }
  CurrentUser::SetMain(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Players, GeneratorPrediction,
                         testing::Values(BeginnerCase{19, false}, BeginnerCase{19, true}, BeginnerCase{20, false}),
                         [](const testing::TestParamInfo<BeginnerCase>& info) {
                           return "Level" + std::to_string(info.param.playerLevel) +
                                  (info.param.colorGoal ? "WithColorGoal" : "");
                         });
