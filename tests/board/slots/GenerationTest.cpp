// Chip generation on real frames: refilling, the hold while content is being destroyed, the
// chance per kind read from "probability_" parameters, seeded colours and the extended
// generator's weighted records.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/contents/SimpleChip.h"
#include "kit/values/PlayRandom.h"
#include "tests/board/PlayFixture.h"

using level_test::ChipSlot;
using level_test::DesignText;
using play_test::EmptySlot;
using play_test::GeneratorSlot;
using play_test::PlayTest;

namespace {

// A chip kind that generators make by chance.
struct TestStoneChip : IChip, IGenerated, IGeneratedWithProbability {
  // Both overrides are empty, so the chip takes no part in saving or loading; these tests tell it
  // apart only by its type and its template name.
  void Serialize(pugi::xml_node) override {}
  void Deserialize(pugi::xml_node, SlotContent*) override {}
};

class ChipGenerationTest : public PlayTest {
 protected:
  // The component type is registered before the template whose JSON names it. Call this before
  // Prepare, as the tests do, so that the kind already exists when the generators' parameters and
  // records refer to it by name.
  void AddStoneChip() {
    engine::ComponentRegistry::Register<TestStoneChip>("TestStoneChip");
    AddTemplate(R"({"name":"TestStone","components":[{"type":"TestStoneChip"}]})", "TestStone.json");
  }
  // An empty column of `height` slots with a generator on top.
  static std::string Column(int x, int height, const std::string& generator) {
    std::string slots;
    // One slot fewer than the height, because the generator brings its own slot as the top one.
    // The caller has to place it at (x, height - 1): a column of 9 goes with GeneratorSlot(0, 8).
    for (int y = 0; y < height - 1; ++y) slots += EmptySlot(x, y);
    return slots + generator;
  }
  // The colours of a filled generator column, bottom first, for a seed.
  std::vector<ItemColor> FillColumn(std::uint32_t seed) {
    // Seeding comes before the board is read and built, so that whatever is drawn from the streams
    // from then on follows from the seed alone.
    SeedRandomStreams(seed);
    Prepare(Read(DesignText(1, 9, "", Column(0, 9, GeneratorSlot(0, 8)))));
    Play();
    // An EXPECT and not an ASSERT, because gtest's fatal assertions return without a value and
    // this function returns a vector.
    EXPECT_GT(Settle(), 0);
    std::vector<ItemColor> colors;
    for (int y = 0; y < 9; ++y) {
      auto* chip = dynamic_cast<SimpleChip*>(ChipAt(0, y));
      // A cell without a plain chip still gets an entry, so nine are returned in any case and the
      // colours above a gap keep their places.
      colors.push_back(chip ? chip->color() : ItemColor::Uncolored);
    }
    return colors;
  }
};

// A content record as the text of an extended generator's parameter.
std::string CaseParameter(int i, const std::string& record) {
  // The record is XML itself but has to travel as plain text inside the parameter, so angle
  // brackets and quotes become entities and the outer parser does not take them for child
  // elements. Ampersands pass through unchanged, so the records given here contain none.
  std::string escaped;
  for (char ch : record) {
    if (ch == '<') escaped += "&lt;";
    else if (ch == '>') escaped += "&gt;";
    else if (ch == '"') escaped += "&quot;";
    else escaped += ch;
  }
  return "<p name=\"case" + std::to_string(i) + "\">" + escaped + "</p>";
}

}  // namespace

TEST_F(ChipGenerationTest, GeneratorsRefillAColumnAfterItsChipsAreRemoved) {
  Prepare(ReadResource("Levels/level_1"));
  const int2 size = SessionInfo::current->design()->fieldSize;
  Play();
  ASSERT_GT(Settle(), 0);
  // One chip for each cell of the field. The same count after the refill then means that as many
  // chips were made as were lost.
  ASSERT_EQ(LiveChips(), size.x * size.y);

  // Filled column by column, so the chip of (x, y) is entry x * size.y + y; in a field 9 high, (3,
  // 4) would be entry 31. Column 2 adds nulls to keep that numbering right, and so no pointer to a
  // chip about to be destroyed is kept.
  std::vector<IChip*> kept;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) kept.push_back(x == 2 ? nullptr : ChipAt(x, y));
  for (int y = 0; y < size.y; ++y) EXPECT_GT(Slot::HasSlot(2, y)->Hit(nullptr), 0);
  // Read before any further frame runs: the hits only start the destruction, and the list must
  // already hold gravity at this point.
  EXPECT_FALSE(ISlotContent::gravityLockers.empty()) << "the chips are being destroyed";

  ASSERT_GT(Settle(), 0);
  EXPECT_EQ(LiveChips(), size.x * size.y);
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      IChip* chip = ChipAt(x, y);
      ASSERT_TRUE(chip) << x << "," << y;
      EXPECT_TRUE(AtRest(chip)) << x << "," << y;
      // ChipAt goes from the slot to the chip; this checks the way back. Both ends of the link
      // have to agree after a chip has been handed down from slot to slot.
      EXPECT_EQ(chip->slot.get(), Slot::HasSlot(x, y));
      if (x != 2) {
        EXPECT_EQ(chip, kept[size_t(x * size.y + y)]) << "untouched columns keep their chips";
      }
    }
}

// The parameter is the mode the rule starts in. From Wait the test shows that the generator does
// not ask for gravity during the hold, from Gravity that it makes no chip even though the mode
// would allow it.
class WhileDestroying : public ChipGenerationTest, public testing::WithParamInterface<PlayingMode> {};

TEST_P(WhileDestroying, NoChipIsMadeAndTheRuleIsNotPushedIntoGravity) {
  const PlayingMode mode = GetParam();
  Prepare(Read(DesignText(1, 3, "", Column(0, 3, GeneratorSlot(0, 2)))));
  // The rule serves as the locker, since the test only needs an entry in the list. It is added
  // after Prepare, when the session has its rule, and before Play, so that no frame runs without
  // the hold.
  ISlotContent::gravityLockers.emplace_back(SessionInfo::current->rule.get());
  Play(mode);
  Seconds(1);
  EXPECT_EQ(LiveChips(), 0);
  EXPECT_EQ(SessionInfo::current->rule->GetMode(), mode);

  ISlotContent::gravityLockers.clear();
  Seconds(0.5f);
  // Only one chip is required, not the full three, because half a second need not be enough to
  // fill the column.
  EXPECT_GE(LiveChips(), 1);
  EXPECT_EQ(SessionInfo::current->rule->GetMode(), PlayingMode::Gravity) << "an empty generator slot asks for gravity";
}

INSTANTIATE_TEST_SUITE_P(Modes, WhileDestroying, testing::Values(PlayingMode::Wait, PlayingMode::Gravity),
                         [](const testing::TestParamInfo<PlayingMode>& info) { return ToString(info.param); });

TEST_F(ChipGenerationTest, NoChipIsMadeOutsideGravityOrOnAnOccupiedSlot) {
  // Matching: the generator waits; its own slot holds a chip that cannot fall: nothing either.
  Prepare(Read(
      DesignText(2, 2, "", EmptySlot(0, 0) + GeneratorSlot(0, 1) + ChipSlot(1, 0, 0) + GeneratorSlot(1, 1, "", true))));
  Play(PlayingMode::Matching);
  Seconds(1);
  // These two are the design's own chips, at (1, 0) and on the generator's slot (1, 1).
  EXPECT_EQ(LiveChips(), 2);
  EXPECT_EQ(ChipAt(0, 0), nullptr);
  SessionInfo::current->rule->mode = PlayingMode::Gravity;
  ASSERT_GT(Settle(), 0);
  // Column 0 has gained its two chips and column 1 was full from the start: 2 + 2 = 4.
  EXPECT_EQ(LiveChips(), 4);
}

TEST_F(ChipGenerationTest, TheProbabilityParameterChoosesTheKindPerGenerator) {
  AddStoneChip();
  // Chances of 1 and 0 leave nothing to the draw, so the test needs no seed. The third column has
  // no parameter and must come out like the one with chance 0.
  const std::string always = R"(<p name="probability_TestStone" value="1" />)";
  const std::string never = R"(<p name="probability_TestStone" value="0" />)";
  Prepare(Read(DesignText(3, 4, "",
                          Column(0, 4, GeneratorSlot(0, 3, always)) + Column(1, 4, GeneratorSlot(1, 3, never)) +
                              Column(2, 4, GeneratorSlot(2, 3)))));
  Play();
  ASSERT_GT(Settle(), 0);
  for (int y = 0; y < 4; ++y) {
    EXPECT_TRUE(dynamic_cast<TestStoneChip*>(ChipAt(0, y))) << "chance 1 at " << y;
    EXPECT_TRUE(dynamic_cast<SimpleChip*>(ChipAt(1, y))) << "chance 0 at " << y;
    EXPECT_TRUE(dynamic_cast<SimpleChip*>(ChipAt(2, y))) << "no parameter at " << y;
  }
}

TEST_F(ChipGenerationTest, SeededColorsAreReproducible) {
  const std::vector<ItemColor> first = FillColumn(4242);
  // The fixture is taken down and set up by hand between the fills, so that each starts from a
  // fresh world. The calls must stay in pairs: gtest still runs its own TearDown after the last
  // SetUp.
  TearDown();
  SetUp();
  const std::vector<ItemColor> again = FillColumn(4242);
  TearDown();
  SetUp();
  const std::vector<ItemColor> other = FillColumn(777);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  for (ItemColor c : first) EXPECT_TRUE(ItemColorUtils::IsPhysicalColor(c));
}

struct ExtendedCase {
  const char* name;
  std::string parameters;
  PlayingMode after;  // the rule's mode a second later (it starts in Wait)
  // Live chips at the end of the run; 3 fills the column of three slots.
  int chips;
  std::string kind;  // template name of every chip made
};
// gtest finds this overload through the type's namespace and prints the case by its name instead
// of dumping its bytes.
void PrintTo(const ExtendedCase& c, std::ostream* os) { *os << c.name; }

class ExtendedGenerator : public ChipGenerationTest, public testing::WithParamInterface<ExtendedCase> {};

TEST_P(ExtendedGenerator, MakesTheRecordsByWeight) {
  AddStoneChip();
  const ExtendedCase& c = GetParam();
  const std::string generator =
      "<slot position=\"(0, 2)\"><c name=\"GeneratorExtended\" type=\"2\">" + c.parameters + "</c></slot>";
  Prepare(Read(DesignText(1, 3, "", Column(0, 3, generator))));
  // The rule starts in Wait, so a case that ends in Gravity shows that the generator asked for it.
  Play(PlayingMode::Wait);
  Seconds(2);
  EXPECT_EQ(SessionInfo::current->rule->GetMode(), c.after) << c.name;
  EXPECT_EQ(LiveChips(), c.chips) << c.name;
  for (IChip* chip : ILiveContent::GetAll<IChip>()) {
    EXPECT_EQ(chip->gameObject()->name, c.kind) << c.name;
    if (auto* plain = dynamic_cast<SimpleChip*>(chip)) {
      // The expected colour is looked up in the session's mask, because the mask may turn the
      // design's Green into another colour.
      EXPECT_EQ(plain->color(), SessionInfo::current->colorMask.at(ItemColor::Green)) << "the record's colour, masked";
    }
  }
}

// Each case holds a single record, so its weight only has to be above 0 and no draw can change the
// kind that is made.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtendedGenerator,
    // A generator without cases or with a weight of 0 is refused by the design reader.
    testing::Values(ExtendedCase{"a generated chip kind",
                                 CaseParameter(2, R"(<c name="TestStone" type="0"><p name="_weight" value="1" /></c>)"),
                                 PlayingMode::Gravity, 3, "TestStone"},
                    ExtendedCase{"a coloured record",
                                 CaseParameter(1, R"(<c name="SimpleChip" type="0"><p name="_weight" value="2" />)"
                                                  R"(<p name="color" value="0" color="1" /></c>)"),
                                 PlayingMode::Gravity, 3, "SimpleChip"}),
    [](const testing::TestParamInfo<ExtendedCase>& info) { return "Case" + std::to_string(info.index); });
