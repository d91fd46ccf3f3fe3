/*
 * Checks the named values that conditions can refer to, and the comparer that weighs two of them
 * against each other. A named value is worked out from the player record and the app clock at the
 * moment of the call, so the tests change those two and ask again. The comparer takes each side
 * from a plain number, an item count or such a name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/profile/CurrentUser.h"
#include "kit/time/LifeSystemTask.h"
#include "kit/time/TrueTime.h"
#include "kit/values/Comparer.h"
#include "kit/values/Reference.h"

namespace {

// The named values read the player record and the app clock; both are put back afterwards.
class ReferenceTest : public testing::Test {
 protected:
  void SetUp() override {
    // The clock is static, so its value is kept here and put back in TearDown for the tests that
    // follow.
    savedNow = TrueTime::now;
    CurrentUser::SetMain(std::make_unique<CurrentUser>());
  }
  void TearDown() override {
    CurrentUser::SetMain(nullptr);
    TrueTime::now = savedNow;
  }
  static void Set(ItemID id, int count) { CurrentUser::main()->inventory.Set(id, count); }
  std::optional<DateTime> savedNow;
};

// Only the number counts for this source; the name and the item are fillers.
Comparer::Value Number(int v) { return {Comparer::Source::Number, v, "", ItemID::coin}; }

}  // namespace

TEST_F(ReferenceTest, NamesAreSortedAndUnknownNamesGiveZero) {
  EXPECT_EQ(Reference::Keys(),
            (std::vector<std::string>{"ExtraLifes", "HasLife", "TimeIsKnown", "UnlimitedLifesSpan"}));
  EXPECT_EQ(Reference::Get("NoSuchName"), 0);
}

// The lives and the clock as the player record and the app clock hold them, read when asked.
TEST_F(ReferenceTest, LivesAndTheClockAreReadFromThePlayerRecordAndTheAppClock) {
  struct Case {
    const char* what;
    bool clock;
    int lives;
    double unlimitedHours;  // from now; 0: none
    int hasLife, timeIsKnown, unlimitedSpan;
  };
  const DateTime now = DateTime::FromTicks(638000000000000000);
  for (const Case& c :
       {Case{"no clock, no lives", false, 0, 0, 0, 0, 0}, Case{"a life", true, 1, 0, 1, 1, 0},
        Case{"no life", true, 0, 0, 0, 1, 0}, Case{"unlimited for 90 minutes, rounded up", true, 0, 1.5, 1, 1, 2},
        Case{"unlimited that ended", true, 0, -1, 0, 1, 0}}) {
    SCOPED_TRACE(c.what);
    TrueTime::now = c.clock ? std::optional<DateTime>(now) : std::nullopt;
    Set(ItemID::life, c.lives);
    auto& lives = *CurrentUser::main()->lifeSystem;
    // An offset of 0 stands for no end time at all. 1.5 hours is 5400 seconds from now, which the
    // span reports as 2 whole hours; an end in the past reports 0 and gives no life.
    lives.unlimitedLivesEnd =
        c.unlimitedHours != 0
            ? std::optional<DateTime>(
                  now + TimeSpan::FromTicks(std::int64_t(c.unlimitedHours * 3600 * TimeSpan::TicksPerSecond)))
            : std::nullopt;
    EXPECT_EQ(Reference::Get("HasLife"), c.hasLife);
    EXPECT_EQ(Reference::Get("TimeIsKnown"), c.timeIsKnown);
    EXPECT_EQ(Reference::Get("UnlimitedLifesSpan"), c.unlimitedSpan);
  }
  // Without a player record every count and life reads 0.
  CurrentUser::SetMain(nullptr);
  EXPECT_EQ(Reference::Get("HasLife"), 0);
  EXPECT_EQ(Reference::ItemCount(ItemID::coin), 0);
}

TEST_F(ReferenceTest, ExtraLifesAreLivesAboveTheMaximum) {
  Set(ItemID::life, 7);
  Set(ItemID::lifeslot, 5);
  // 7 lives over 5 slots leave 2 extra. With 3 lives the difference would be -2, but the value
  // stops at 0.
  EXPECT_EQ(Reference::Get("ExtraLifes"), 2);
  Set(ItemID::life, 3);
  EXPECT_EQ(Reference::Get("ExtraLifes"), 0);
}

TEST_F(ReferenceTest, ComparerOperatorsAndSources) {
  struct Case {
    Comparer::Operator op;
    int a, b;
    bool expected;
  };
  using O = Comparer::Operator;
  // The last row uses a number that is no operator: the result is false even for equal sides.
  const std::vector<Case> cases = {
      {O::Less, 1, 2, true},          {O::Less, 2, 2, false},           {O::Greater, 3, 2, true},
      {O::Greater, 2, 2, false},      {O::Equal, 2, 2, true},           {O::Equal, 1, 2, false},
      {O::EqualLess, 2, 2, true},     {O::EqualLess, 3, 2, false},      {O::EqualGreater, 2, 2, true},
      {O::EqualGreater, 1, 2, false}, {static_cast<O>(9), 1, 1, false},
  };
  for (const auto& c : cases) {
    Comparer cmp{c.op, Number(c.a), Number(c.b)};
    EXPECT_EQ(cmp.GetResult(), c.expected) << ToString(c.op) << " " << c.a << " " << c.b;
  }

  Set(ItemID::coin, 40);
  Set(ItemID::life, 6);
  Set(ItemID::lifeslot, 5);
  Comparer coins{O::EqualGreater, {Comparer::Source::Item, 0, "", ItemID::coin}, Number(40)};
  EXPECT_TRUE(coins.GetResult());
  // With 6 lives and 5 slots the reference gives 1, so the comparison depends on the inventory set
  // just above.
  Comparer extra{O::Equal, {Comparer::Source::Reference, 0, "ExtraLifes", ItemID::coin}, Number(1)};
  EXPECT_TRUE(extra.GetResult());
  EXPECT_EQ(ToString(Comparer::Source::Reference), "Reference");
}
