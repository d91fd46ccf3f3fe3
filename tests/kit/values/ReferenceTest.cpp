#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/profile/CurrentUser.h"
#include "kit/time/TrueTime.h"
#include "kit/values/Comparer.h"
#include "kit/values/Reference.h"

namespace {

// Inventory counts of a player record of the test's own.
class ReferenceTest : public testing::Test {
 protected:
  void SetUp() override { CurrentUser::SetMain(std::make_unique<CurrentUser>()); }
  void TearDown() override { CurrentUser::SetMain(nullptr); }
  static void Hold(ItemID id, int count) { CurrentUser::main()->inventory.Set(id, count); }
};

Comparer::Value Number(int v) { return {Comparer::Source::Number, v, "", ItemID::coin}; }

}  // namespace

TEST_F(ReferenceTest, NamesAreSortedAndUnknownNamesGiveZero) {
  EXPECT_EQ(Reference::Keys(),
            (std::vector<std::string>{"ExtraLifes", "HasLife", "TimeIsKnown", "UnlimitedLifesSpan"}));
  EXPECT_EQ(Reference::Get("NoSuchName"), 0);
  // The app clock's value follows the clock itself.
  TrueTime::Clear();
  EXPECT_EQ(Reference::Get("TimeIsKnown"), 0);
  TrueTime::now = DateTime::FromDate(2026, 6, 1, 10, 0, 0);
  EXPECT_EQ(Reference::Get("TimeIsKnown"), 1);
  TrueTime::Clear();
  CurrentUser::SetMain(nullptr);
  EXPECT_EQ(Reference::Get("ExtraLifes"), 0) << "no player record";
}

TEST_F(ReferenceTest, ExtraLifesAreLivesAboveTheMaximum) {
  Hold(ItemID::life, 7);
  Hold(ItemID::lifeslot, 5);
  EXPECT_EQ(Reference::Get("ExtraLifes"), 2);
  Hold(ItemID::life, 3);
  EXPECT_EQ(Reference::Get("ExtraLifes"), 0);
}

TEST_F(ReferenceTest, ComparerOperatorsAndSources) {
  struct Case {
    Comparer::Operator op;
    int a, b;
    bool expected;
  };
  using O = Comparer::Operator;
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

  Hold(ItemID::coin, 40);
  Hold(ItemID::life, 6);
  Hold(ItemID::lifeslot, 5);
  Comparer coins{O::EqualGreater, {Comparer::Source::Item, 0, "", ItemID::coin}, Number(40)};
  EXPECT_TRUE(coins.GetResult());
  Comparer extra{O::Equal, {Comparer::Source::Reference, 0, "ExtraLifes", ItemID::coin}, Number(1)};
  EXPECT_TRUE(extra.GetResult());
  EXPECT_EQ(ToString(Comparer::Source::Reference), "Reference");
}
