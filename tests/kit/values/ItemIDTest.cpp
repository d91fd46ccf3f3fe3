/*
 * Holds the item ids to fixed numbers and spellings, since both directions of the conversion must
 * agree. Selected anchors are compared by hand, then the whole name table is walked for duplicates
 * and gaps.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kit/values/ItemID.h"

TEST(ItemIDTest, NamesAndValuesAreFixed) {
  struct Case {
    int value;
    const char* name;
  };
  const Case anchors[] = {
      {0, "coin"},
      {1, "life"},
      {2, "RocketStartBooster"},
      {10, "OpenRandomFragmentBooster"},
      {11, "Green_SimpleChip"},
      {20, "LightningBomb"},
      {26, "IMixableChipMix_Bomb"},
      {38, "STAR"},
      {48, "_15MinuteLive"},
      {55, "_24HourLive"},
      {57, "AdditionMoves"},
      {61, "PuzzleBox"},
      {77, "DestinationFlag"},
      {104, "ConSua"},
      {999, "UnlimitedLive"},
      {9999, "lifeslot"},
      {10000, "None"},
  };
  for (const auto& c : anchors) {
    EXPECT_EQ(ToString(static_cast<ItemID>(c.value)), c.name) << c.value;
    EXPECT_EQ(FromString<ItemID>(c.name), static_cast<ItemID>(c.value)) << c.name;
  }
}

TEST(ItemIDTest, EveryNameIsUniqueAndTheValuesRunWithoutGaps) {
  std::set<std::string> names;
  std::set<int> values;
  for (const auto& [name, value] : engine::EnumNames<ItemID>::names) {
    // A set's insert reports false for an element it already has, so a repeated name or number
    // fails at the entry that repeats it.
    EXPECT_TRUE(names.insert(std::string(name)).second) << name;
    EXPECT_TRUE(values.insert(static_cast<int>(value)).second) << name;
    EXPECT_EQ(FromString<ItemID>(name), value);
  }
  std::set<int> expected;
  for (int v = 0; v <= 104; ++v) expected.insert(v);
  expected.insert({999, 9999, 10000});
  EXPECT_EQ(values, expected);
}

TEST(ItemIDTest, UnknownValuesKeepTheirNumber) {
  // 105 is the first number after the unbroken run and has no name. It is written as digits and
  // read back to the same value, while text that is neither an exact name nor a whole number gives
  // nothing.
  const ItemID read = static_cast<ItemID>(105);
  EXPECT_EQ(ToString(read), "105");
  EXPECT_EQ(FromString<ItemID>("105"), read);
  EXPECT_EQ(static_cast<int>(*FromString<ItemID>("-3")), -3);
  for (const char* bad : {"", "Coin", "12abc", " coin"}) EXPECT_EQ(FromString<ItemID>(bad), std::nullopt) << bad;
}
