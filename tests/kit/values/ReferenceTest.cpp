#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "kit/values/Comparer.h"
#include "kit/values/Reference.h"

namespace {

// Inventory counts through the item hook; the hook and the registry are restored afterwards.
class ReferenceTest : public testing::Test {
 protected:
  void SetUp() override {
    saved = Reference::itemCount;
    Reference::itemCount = [this](ItemID id) {
      auto it = inventory.find(id);
      return it == inventory.end() ? 0 : it->second;
    };
  }
  void TearDown() override {
    Reference::itemCount = saved;
    Reference::Register("TimeIsKnown", [] { return 0; });
  }
  std::map<ItemID, int> inventory;
  std::function<int(ItemID)> saved;
};

Comparer::Value Number(int v) { return {Comparer::Source::Number, v, "", ItemID::coin}; }

}  // namespace

TEST_F(ReferenceTest, NamesAreSortedAndUnknownNamesGiveZero) {
  EXPECT_EQ(Reference::Keys(),
            (std::vector<std::string>{"ExtraLifes", "HasLife", "TimeIsKnown", "UnlimitedLifesSpan"}));
  EXPECT_EQ(Reference::Get("NoSuchName"), 0);
  EXPECT_EQ(Reference::Get("TimeIsKnown"), 0);
  Reference::Register("TimeIsKnown", [] { return 1; });
  EXPECT_EQ(Reference::Get("TimeIsKnown"), 1);
}

TEST_F(ReferenceTest, ExtraLifesAreLivesAboveTheMaximum) {
  inventory = {{ItemID::life, 7}, {ItemID::lifeslot, 5}};
  EXPECT_EQ(Reference::Get("ExtraLifes"), 2);
  inventory[ItemID::life] = 3;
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

  inventory = {{ItemID::coin, 40}, {ItemID::life, 6}, {ItemID::lifeslot, 5}};
  Comparer coins{O::EqualGreater, {Comparer::Source::Item, 0, "", ItemID::coin}, Number(40)};
  EXPECT_TRUE(coins.GetResult());
  Comparer extra{O::Equal, {Comparer::Source::Reference, 0, "ExtraLifes", ItemID::coin}, Number(1)};
  EXPECT_TRUE(extra.GetResult());
  EXPECT_EQ(ToString(Comparer::Source::Reference), "Reference");
}
