/*
 * Pins the colour rules that matching and painting rest on: which pairs match, which classes a
 * value belongs to, and how a colour is shown, written and read. The checks call static helpers
 * directly, without a board or session, and feed them numbers cast to the enum beside the named
 * values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/contents/ItemColor.h"

namespace {
constexpr ItemColor kAll[] = {ItemColor::Red,     ItemColor::Green,     ItemColor::Blue,
                              ItemColor::Yellow,  ItemColor::Purple,    ItemColor::Orange,
                              ItemColor::Unknown, ItemColor::Uncolored, ItemColor::Universal};
}

TEST(ItemColorTest, WhichColorsMatch) {
  using C = ItemColor;
  EXPECT_TRUE(ItemColorUtils::IsMatchWith(C::Red, C::Red));
  EXPECT_FALSE(ItemColorUtils::IsMatchWith(C::Red, C::Blue));
  EXPECT_TRUE(ItemColorUtils::IsMatchWith(C::Universal, C::Blue));
  EXPECT_TRUE(ItemColorUtils::IsMatchWith(C::Blue, C::Universal));
  EXPECT_TRUE(ItemColorUtils::IsMatchWith(C::Universal, C::Universal));
  // Unknown and Uncolored match nothing, themselves and Universal included.
  for (C special : {C::Unknown, C::Uncolored})
    for (C other : kAll) {
      EXPECT_FALSE(ItemColorUtils::IsMatchWith(special, other)) << ToString(special) << " " << ToString(other);
      EXPECT_FALSE(ItemColorUtils::IsMatchWith(other, special)) << ToString(other) << " " << ToString(special);
    }
}

TEST(ItemColorTest, ColorClasses) {
  using C = ItemColor;
  struct Case {
    C c;
    bool physical, matchable, colored;
  };
  // Unknown is colored yet neither physical nor matchable, and Universal is matchable yet neither
  // of the others, so no class can stand in for another. The casts probe the range: -1 is in no
  // class, 99 is in all three.
  const std::vector<Case> cases = {
      {C::Red, true, true, true},
      {C::Orange, true, true, true},
      {C::Unknown, false, false, true},
      {C::Uncolored, false, false, false},
      {C::Universal, false, true, false},
      {static_cast<C>(-1), false, false, false},
      {static_cast<C>(99), true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToString(c.c));
    EXPECT_EQ(ItemColorUtils::IsPhysicalColor(c.c), c.physical);
    EXPECT_EQ(ItemColorUtils::IsMatchableColor(c.c), c.matchable);
    EXPECT_EQ(ItemColorUtils::IsColored(c.c), c.colored);
  }
  EXPECT_TRUE(ItemColorUtils::IsUnknown(C::Unknown));
  EXPECT_TRUE(ItemColorUtils::IsUniversalColor(C::Universal));
  std::vector<C> physical;
  // Universal, 102, cannot pass the cut at 100. The vectors compare element by element, so both
  // lists must also keep the same order.
  for (C c : ItemColorUtils::allColors)
    if (static_cast<int>(c) < 100) physical.push_back(c);
  EXPECT_EQ(physical, std::vector<C>(ItemColorUtils::physiscalColors.begin(), ItemColorUtils::physiscalColors.end()));
}

TEST(ItemColorTest, DisplayColorsAndNames) {
  EXPECT_EQ(RealColors::Get(ItemColor::Universal), engine::Color::white());
  EXPECT_EQ(RealColors::Get(ItemColor::Unknown), engine::Color::white());
  // White doubles as the fallback for a number without a display colour, so a physical colour that
  // came out white below would mean a missing entry.
  EXPECT_EQ(RealColors::Get(static_cast<ItemColor>(42)), engine::Color::white());
  EXPECT_EQ(RealColors::Get(ItemColor::Red), engine::Color(0.86f, 0.17f, 0.31f, 1));
  EXPECT_EQ(RealColors::Get(ItemColor::Blue), engine::Color(0, 0.56f, 0.86f, 1));
  for (ItemColor c : ItemColorUtils::physiscalColors) EXPECT_NE(RealColors::Get(c), engine::Color::white());
  EXPECT_EQ(ToString(ItemColor::Uncolored), "Uncolored");
  EXPECT_EQ(FromString<ItemColor>("Universal"), ItemColor::Universal);
  // Text may hold the name or the number.
  EXPECT_EQ(FromString<ItemColor>("102"), ItemColor::Universal);
}
