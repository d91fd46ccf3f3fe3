// Text lookup over a small language table: placeholders, positions, missing keys, stories.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"

namespace {

using flow_test::FlowFixture;

class TextLookupTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // The boot comes before the small tables are put in place, so nothing it loads can replace
    // them.
    Boot();
    // Order counts here: Name_Game is at position 0, which the `id:0` case and the enum lookup
    // both rely on.
    DataLoader::dataLocalization = nlohmann::ordered_json::parse(R"({
      "Name_Game": ["Morvi"],
      "One": ["Level {1} done"],
      "Two": ["{1} of {2}"],
      "Lives": ["{1} lives"]
    })");
    DataLoader::dataLocalization_Story_Level_101_150 = nlohmann::ordered_json::parse(R"({"Level_150": ["Far away"]})");
    // Capturing starts last, so lines logged during the boot do not enter the counts.
    CaptureLog();
  }
};

struct TextCase {
  const char* key;
  std::vector<std::string> args;
  const char* expected;
};

class GetTextTest : public TextLookupTest, public testing::WithParamInterface<TextCase> {};

// An argument `id:N` stands for the text at position N of the table, while other arguments are
// inserted as they are. Placeholders without an argument stay in the text, and a missing key gives
// an empty text even when arguments are passed.
TEST_P(GetTextTest, ReplacesItsPlaceholders) {
  EXPECT_EQ(gm()->GetText(GetParam().key, GetParam().args), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GetTextTest,
                         testing::Values(TextCase{"One", {"25"}, "Level 25 done"},
                                         TextCase{" One ", {"25"}, "Level 25 done"},  // the key is trimmed
                                         TextCase{"Two", {"3"}, "3 of {2}"},          // one argument: only {1}
                                         TextCase{"Two", {"3", "5"}, "3 of 5"},
                                         TextCase{"One", {"id:0"}, "Level Morvi done"},  // the text at position 0
                                         TextCase{"One", {"id:-1"}, "Level {1} done"},   // a negative position keeps it
                                         TextCase{"One", {"id:x"}, "Level {1} done"},    // not a number: kept, logged
                                         TextCase{"Lives", {}, "{1} lives"}, TextCase{"Missing", {"1"}, ""}));

TEST_F(TextLookupTest, MissingKeyAndPositionPastTheEndGiveEmptyTextAndALogLine) {
  EXPECT_EQ(gm()->GetText("Missing"), "");
  // Exactly one line: the count covers everything logged since SetUp, so a second report of the
  // same miss would fail here.
  EXPECT_EQ(CountLogged("dataLocalization_"), 1);
  EXPECT_EQ(gm()->GetText(ELocalization::Name_Game), "Morvi");
  EXPECT_EQ(gm()->GetText(ELocalization::Achievement_Lucky), "");  // position 23 of a 4-entry table
  EXPECT_EQ(CountLogged("GetIndex Achievement_Lucky"), 1);
}

TEST_F(TextLookupTest, LocalizationTextReplacesOnlyWithAnArgument) {
  EXPECT_EQ(gm()->GetTextLocalization("Lives", "3"), "3 lives");
  EXPECT_EQ(gm()->GetTextLocalization("Lives", ""), "{1} lives");
  EXPECT_EQ(gm()->GetTextLocalization("", "3"), "");
  EXPECT_EQ(gm()->GetTextLocalization("Missing", "3"), "");
}

TEST_F(TextLookupTest, StoriesComeFromTheirLevelBand) {
  // Level 150 is the last of the band 101 to 150 and is read under the key `Level_150`. Level 149
  // falls in the same band but has no entry, and 251 lies past the band ending at 250; both give
  // an empty text.
  EXPECT_EQ(gm()->GetStory(150), "Far away");
  EXPECT_EQ(gm()->GetStory(251), "");
  EXPECT_EQ(gm()->GetStory(149), "");
}

TEST_F(TextLookupTest, UnlockLevelsFallBackToOne) {
  // Levels are stored as strings: "12" is read as 12, while "x" and an absent feature both give 1.
  DataLoader::dataUnlockFeatures = nlohmann::ordered_json::parse(R"({"Spin": "12", "Odd": "x"})");
  EXPECT_EQ(DataLoader::LevelUnlock("Spin"), 12);
  EXPECT_EQ(DataLoader::LevelUnlock("Odd"), 1);
  EXPECT_EQ(DataLoader::LevelUnlock("NoSuchFeature"), 1);
  // Set last because it overrides the table: Spin drops from 12 to 1, which would hide the value
  // checked above.
  gm()->isUnlockAll = true;
  EXPECT_EQ(DataLoader::LevelUnlock("Spin"), 1);
}

}  // namespace
