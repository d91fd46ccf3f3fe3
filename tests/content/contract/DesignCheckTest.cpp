// What `morvi-sim validate` finds wrong with the board contents of a design: each case is a
// level with one misplaced content, checked against the shipped templates.
#include <gtest/gtest.h>

#include <ostream>

#include "board/design/LevelDesign.h"
#include "content/contract/ContentDesignCheck.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::Chip;
using content_test::ChipContent;
using content_test::Design;
using content_test::Modifier;

// One misplaced or sound content and the single note it should bring. The records go into the
// middle slot of a small plain board, and an empty text turns the row into a check that the design
// raises no note at all.
struct CheckCase {
  const char* name;
  std::string records;  // what slot (1, 1) holds
  bool warning;         // the note expected is a warning, not a fault
  const char* text;     // empty: no note
};
// gtest finds this by argument-dependent lookup and prints the case name in its messages; without
// it the struct would be dumped as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class DesignCheckTest : public content_test::ContentTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(DesignCheckTest, FindsWhatTheDesignGetsWrong) {
  const CheckCase& c = GetParam();
  // S is the second letter of the middle row, so it lies at (1, 1) whether rows are counted from
  // the top or the bottom.
  const std::string design = Design({"1212", "2S21", "1212"}, {{'S', c.records}});
  Start(design);
  // The same text that started the level is loaded a second time here, so the check works on the
  // design as written.
  const auto written = LevelDesign::Preload(design, "test")->Load();
  const auto notes = ContentDesignCheck::Check(*written);
  // The text is a C string, so it is wrapped to test its contents, not its pointer. The warning
  // flag of such a row is not looked at.
  if (std::string(c.text).empty()) {
    // The streamed message is evaluated only when the expectation fails, that is when there is at
    // least one note, so front() is valid there.
    EXPECT_TRUE(notes.empty()) << notes.front().text;
    return;
  }
  // Exactly one: a second, unexpected note fails the case as well, and stopping here keeps
  // notes[0] below from reading an empty list.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].warning, c.warning);
  EXPECT_EQ(notes[0].position, int2(1, 1));
  EXPECT_EQ(notes[0].text, c.text);
}

// Rows that test only a layer of a web, glass or lock add Chip(1) to the slot, since an empty slot
// under a cover or lock brings a note of its own, as cloud_over_nothing and lock_over_nothing
// show. The stump is tried just outside both ends of its range, 0 and 4 against 1 to 3. The row
// names become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DesignCheckTest,
    testing::Values(CheckCase{"stump_in_range", Block("GocCay", {{"layer", 3}}), false, ""},
                    CheckCase{"stump_layer_0", Block("GocCay", {{"layer", 0}}), false,
                              "GocCay at (1, 1): \"layer\" 0 is outside 1 to 3"},
                    CheckCase{"stump_layer_4", Block("GocCay", {{"layer", 4}}), false,
                              "GocCay at (1, 1): \"layer\" 4 is outside 1 to 3"},
                    CheckCase{"cake_ignores_layer", ChipContent("Gato", {{"layer", 9}}), false, ""},
                    CheckCase{"cloud_over_nothing", Modifier("Cloud", {{"layer", 2}}), false,
                              "Cloud at (1, 1): covers a slot with no chip and no block"},
                    CheckCase{"web_layer_0", Modifier("SpiderThread", {{"layer", 0}}) + Chip(1), false,
                              "SpiderThread at (1, 1): \"layer\" 0 is outside 1 to 3"},
                    CheckCase{
                        "box_uncolored", Block("ColorWoodBox", {{"color", 101}}), true,
                        "ColorWoodBox at (1, 1): \"color\" Uncolored: no match opens it, only bombs and boosters"},
                    CheckCase{"box_colour_in_play", Block("ColorWoodBox", {{"color", 2}}), false, ""},
                    CheckCase{"candy_colour_drawn", ChipContent("WrappedCandy", {{"color", 100}}), false, ""},
                    CheckCase{"compass_direction_3", ChipContent("LaBan", {{"direction", 3}}), false,
                              "LaBan at (1, 1): \"direction\" 3 is none of -1, 0, 2, 4, 6"},
                    CheckCase{"compass_direction_random", ChipContent("LaBan", {{"direction", -1}}), false, ""},
                    CheckCase{"glass_layer_4", Modifier("Glass", {{"layer", 4}}) + Chip(1), false,
                              "Glass at (1, 1): \"layer\" 4 is outside 1 to 3"},
                    CheckCase{"lock_layer_0", Block("LockBlock", {{"layer", 0}, {"color", 1}}) + Chip(1), false,
                              "LockBlock at (1, 1): \"layer\" 0 is outside 1 to 98"},
                    CheckCase{"lock_over_nothing", Block("LockBlock", {{"layer", 2}, {"color", 1}}), true,
                              "LockBlock at (1, 1): holds no chip: it opens onto an empty slot"},
                    CheckCase{"sandwich_layer_4", Block("Sandwich", {{"layer", 4}}), false,
                              "Sandwich at (1, 1): \"layer\" 4 is outside 1 to 3"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
