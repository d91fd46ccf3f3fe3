/*
 * Fixes the sequences of the seeded generator, so that the same seed keeps giving the same draws.
 * Each unkeyed draw moves the state one step, and ranges, picks and derived generators build on
 * it. Draws with a text key stand apart and leave the state alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kit/values/URandom.h"

namespace {

// The state whose next raw value is `raw`: the step inverted modulo 2^32.
std::int64_t StateBefore(std::uint32_t raw) {
  // An odd multiplier is its own inverse modulo 8, so the start is right in 3 bits. Each round
  // doubles that: 6, 12, 24, 48, which covers all 32. The unsigned type makes the wrapping well
  // defined.
  std::uint32_t inverse = std::uint32_t(URandom::a);
  for (int i = 0; i < 5; ++i) inverse *= 2u - std::uint32_t(URandom::a) * inverse;
  return std::int64_t((raw - std::uint32_t(URandom::c)) * inverse);
}

}  // namespace

TEST(URandomTest, SeedTwelveGivesTheKnownSequence) {
  URandom r(12);
  EXPECT_EQ(r.Seed(), 1033878523);  // 1664525 * 12 + 1013904223
  EXPECT_EQ(r.Seed(), 1576304926);
  EXPECT_EQ(r.Seed(), 154760677);
  // last follows the state with each draw, while seed keeps the starting value.
  EXPECT_EQ(r.last, 154760677);
  EXPECT_EQ(r.seed, 12);
  EXPECT_EQ(URandom::staticMain().seed, 12);
}

TEST(URandomTest, IntegerRangeIncludesBothBoundsInEitherOrder) {
  URandom r(12);
  std::vector<int> first;
  for (int i = 0; i < 10; ++i) first.push_back(r.Range(2, 5));
  EXPECT_EQ(first, (std::vector<int>{2, 3, 2, 2, 3, 4, 4, 4, 4, 3}));

  URandom reversed(99);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = reversed.Range(5, 2);
    ASSERT_GE(v, 2);
    ASSERT_LE(v, 5);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(URandom(1).Range(IntRange(7, 7)), 7);
}

TEST(URandomTest, TopmostRawValueStillGivesTheUpperBound) {
  // Raw values within 128 of 2^32 read as exactly 1 in single precision.
  URandom edge(1, StateBefore(0xFFFFFFFFu));
  // A copy is probed, because reading the value from edge itself would move it past the state
  // under test.
  URandom probe = edge;
  EXPECT_EQ(probe.Value(), 1.0f);
  // A fraction of exactly 1 spread over ten values would land on 10, one past the bound, so the
  // result must be held at 9.
  EXPECT_EQ(edge.Range(0, 9), 9);
  URandom negative(1, StateBefore(0xFFFFFFFFu));
  EXPECT_EQ(negative.Range(-3, -1), -1);
}

TEST(URandomTest, NegativeSeedsGiveNegativeStatesAndValuesInTheUnitRange) {
  URandom r(-1000000000);
  URandom copy = r;
  EXPECT_EQ(copy.Seed(), -820596385);  // the remainder keeps the dividend's sign
  for (int i = 0; i < 1000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
}

TEST(URandomTest, KeyedDrawsDependOnlyOnSeedAndKey) {
  URandom r(12);
  EXPECT_EQ(r.Seed("abc"), 1286448079);
  EXPECT_EQ(r.Seed("abc"), 1286448079);
  EXPECT_EQ(r.last, 12);  // untouched
  EXPECT_NE(r.Seed("abd"), 1286448079);
  EXPECT_EQ(r.Seed(), 1033878523);  // the unkeyed sequence goes on as if nothing happened
}

TEST(URandomTest, DerivedGeneratorsAndPicks) {
  URandom r(12);
  URandom child = r.NewRandom();
  // The child is seeded with the parent's next raw value, the same number that Seed() gives first
  // for 12.
  EXPECT_EQ(child.seed, 1033878523);
  EXPECT_EQ(child.last, 1033878523);

  URandom picker(5);
  // Entries of weight 0 must never be picked, so b is the only possible result; an empty list
  // gives the type's default value.
  const std::vector<URandom::Event<char>> events = {{'a', 0}, {'b', 2.5f}, {'c', 0}};
  for (int i = 0; i < 100; ++i) ASSERT_EQ(picker.ValueByProbability(events), 'b');
  EXPECT_EQ(picker.ValueByProbability(std::vector<URandom::Event<char>>{}), '\0');
  int calls = 0;
  URandom::Case only{{{[&] { ++calls; }, 1}}};
  picker.InvokeCase(only);
  EXPECT_EQ(calls, 1);
  const std::vector<int> values = {4, 8, 15};
  const int v = picker.ValueRange(values);
  EXPECT_TRUE(v == 4 || v == 8 || v == 15);
}

TEST(URandomTest, SameSeedSameRun) {
  URandom a(777), b(777);
  for (int i = 0; i < 50; ++i) {
    // Mixing the kinds of draw makes each result depend on how far the earlier ones moved the
    // state.
    ASSERT_EQ(a.Range(0, 100), b.Range(0, 100));
    ASSERT_EQ(a.Range(-1.f, 1.f), b.Range(-1.f, 1.f));
    ASSERT_EQ(a.Sign(), b.Sign());
  }
}
