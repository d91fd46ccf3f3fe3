/*
 * Pins down the value types of the grid: coordinates, the eight sides, rectangular areas, and
 * integer and float ranges. Text forms are checked in both directions, and text that does not fit
 * must raise a FormatException that quotes it. The types build on each other: a side stands for a
 * one-cell step that can be added to a coordinate, and an area is a position plus a size counted
 * in cells. Many cases sit at the limits of int, where careless arithmetic would overflow. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "kit/Utils.h"
#include "kit/codec/FormatException.h"
#include "kit/values/FloatRange.h"
#include "kit/values/IntRange.h"
#include "kit/values/area.h"
#include "kit/values/int2.h"

// GoogleTest finds this printer through the namespace of int2, so it has to stay outside the
// unnamed namespace below; there it would not be found and failures would lose the readable form.
void PrintTo(const int2& p, std::ostream* os) { *os << p.ToString(); }

namespace {

// Turns the outcome into a string so that one comparison covers both the refusal and its wording.
// An exception of another type is not caught and fails the test.
std::string ParseError(const std::string& text) {
  try {
    int2::Parse(text);
  } catch (const FormatException& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace

// ---- int2 ----

TEST(Int2Test, TextFormHasACommaAndOneBlank) {
  EXPECT_EQ(int2(3, -2).ToString(), "(3, -2)");
  EXPECT_EQ(int2().ToString(), "(0, 0)");
}

TEST(Int2Test, ParseFindsTheFirstCoordinateAnywhereInTheText) {
  struct Case {
    std::string text;
    int2 expected;
  };
  // Text around the coordinate is ignored, blanks and tabs after the comma are optional, and of
  // two coordinates the first is taken.
  const std::vector<Case> cases = {
      {"(3, -2)", {3, -2}},   {"(3,-2)", {3, -2}},       {"x(1, 2)y", {1, 2}},
      {"(-7,\t 8)", {-7, 8}}, {"a(1,2) b(3,4)", {1, 2}}, {"(2147483647, -2147483648)", {INT_MAX, INT_MIN}},
  };
  for (const auto& c : cases) EXPECT_EQ(int2::Parse(c.text), c.expected) << c.text;
}

TEST(Int2Test, ParseRejectsOtherFormsWithTheFormatMessage) {
  EXPECT_EQ(ParseError("[3,2]"), "Can't to parse \"[3,2]\" to int2 format. It must have next format: (int,int)");
  // Blanks are accepted only after the comma, not after the opening bracket or before the comma. A
  // plus sign, a fraction or a missing closing bracket is refused too.
  for (const std::string text : {"", "(3;2)", "( 3,2)", "(3 ,2)", "(1, 2", "(+1, 2)", "(1.5, 2)"})
    EXPECT_NE(ParseError(text), "no error") << text;
  // A number beyond 32 bits is no coordinate either: the same error, not a silent wrap.
  EXPECT_EQ(ParseError("(99999999999, 1)"),
            "Can't to parse \"(99999999999, 1)\" to int2 format. It must have next format: (int,int)");
}

TEST(Int2Test, TextFormReadsBackThroughParse) {
  // INT_MIN matters here: its magnitude does not fit in an int, so reading the digits first and
  // negating afterwards would fail.
  for (int2 p : {int2(0, 0), int2(-1, 5), int2(INT_MIN, INT_MAX)}) EXPECT_EQ(int2::Parse(p.ToString()), p);
}

TEST(Int2Test, ArithmeticIsComponentWiseAndWraps) {
  EXPECT_EQ(int2(1, 2) + int2(3, -5), int2(4, -3));
  EXPECT_EQ(int2(1, 2) - int2(3, -5), int2(-2, 7));
  EXPECT_EQ(int2(1, -2) * 3, int2(3, -6));
  EXPECT_EQ(3 * int2(1, -2), int2(3, -6));
  // TopLeft is the step (-1, +1), so adding it to (4, 4) gives (3, 5) and subtracting it gives (5,
  // 3). Null is the zero step.
  EXPECT_EQ(int2(4, 4) + Side::TopLeft, int2(3, 5));
  EXPECT_EQ(int2(4, 4) - Side::TopLeft, int2(5, 3));
  EXPECT_EQ(int2(4, 4) + Side::Null, int2(4, 4));
  // Signed overflow is undefined in C++, so the operators must wrap by other means than plain int
  // arithmetic.
  EXPECT_EQ(int2(INT_MAX, INT_MIN) + int2(1, -1), int2(INT_MIN, INT_MAX));
  // 2147483647 * 2 is 2^32 - 2, which wraps to -2.
  EXPECT_EQ(int2(INT_MAX, 0) * 2, int2(-2, 0));
}

TEST(Int2Test, DistancesAndBoxes) {
  // The offsets are 3 and 4: moving along four sides costs their sum, 7, while with diagonals the
  // larger one, 4, is enough.
  EXPECT_EQ(int2(1, 1).FourSideDistanceTo(int2(4, -3)), 7);
  EXPECT_EQ(int2(1, 1).EightSideDistanceTo(int2(4, -3)), 4);
  // The edges belong to the box: x = 2 and y = 3 both hit, and one step beyond either misses.
  EXPECT_TRUE(int2(2, 3).IsItHit(2, 0, 5, 3));
  EXPECT_FALSE(int2(2, 4).IsItHit(2, 0, 5, 3));
  EXPECT_FALSE(int2(1, 3).IsItHit(2, 0, 5, 3));
}

TEST(Int2Test, VectorsOnEachPlane) {
  const int2 p(2, 5);
  EXPECT_EQ(p.ToVector(Asix2::XY), engine::Vector3(2, 5, 0));
  EXPECT_EQ(p.ToVector(Asix2::XZ), engine::Vector3(2, 0, 5));
  // On the YZ plane y stays on the Y axis and x goes to Z, which gives (0, 5, 2); the flag swaps
  // the two, giving (0, 2, 5).
  EXPECT_EQ(p.ToVector(Asix2::YZ), engine::Vector3(0, 5, 2));
  EXPECT_EQ(p.ToVector(Asix2::XY, true), engine::Vector3(5, 2, 0));
  EXPECT_EQ(p.ToVector(Asix2::YZ, true), engine::Vector3(0, 2, 5));
  EXPECT_EQ(static_cast<engine::Vector2>(p), engine::Vector2(2, 5));
  EXPECT_EQ(p.XtoY(), int2(5, 2));
}

TEST(Int2Test, EqualCoordinatesAreOneMapKey) {
  std::unordered_map<int2, int> map;
  map[int2(1, 2)] = 1;
  // The computed coordinate equals the first key, so it overwrites the 1 with 2 instead of adding
  // an entry. (2, 1) has the same numbers in another order and must stay a separate key.
  map[int2(0, 0) + int2(1, 2)] = 2;
  map[int2(2, 1)] = 3;
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map[int2(1, 2)], 2);
  std::optional<int2> none1, none2;
  EXPECT_TRUE(none1 == none2);
  // No coordinate is different from the coordinate (0, 0).
  EXPECT_FALSE(none1 == std::optional<int2>(int2::zero));
}

// ---- sides ----

TEST(SideTest, RotateAndMirrorWrapAroundTheEightSides) {
  struct Case {
    Side side;
    int steps;
    Side expected;
  };
  // Sides are numbered counter-clockwise from Right = 0 to BottomRight = 7. Top by 10 is 2 + 10 =
  // 12, which wraps to 4, Left. Null counts as the place before Right, so one step leads to Right
  // and zero steps to BottomRight. Left by INT_MAX must not overflow: INT_MAX leaves 7 modulo 8,
  // and 4 + 7 = 11 wraps to 3, TopLeft.
  const std::vector<Case> cases = {
      {Side::BottomRight, 1, Side::Right}, {Side::Right, -1, Side::BottomRight}, {Side::Top, 2, Side::Left},
      {Side::Top, 10, Side::Left},         {Side::Right, -9, Side::BottomRight}, {Side::Null, 1, Side::Right},
      {Side::Null, 0, Side::BottomRight},  {Side::Left, INT_MAX, Side::TopLeft},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utils::RotateSide(c.side, c.steps), c.expected) << ToString(c.side) << " by " << c.steps;
  EXPECT_EQ(Utils::MirrorSide(Side::TopLeft), Side::BottomRight);
  EXPECT_EQ(Utils::MirrorSide(Side::Bottom), Side::Top);
  // Unlike rotation, mirroring leaves Null as it is.
  EXPECT_EQ(Utils::MirrorSide(Side::Null), Side::Null);
}

TEST(SideTest, TablesAgreeWithEachSidesDirection) {
  for (size_t i = 0; i < Utils::allSides.size(); ++i) {
    const Side s = Utils::allSides[i];
    SCOPED_TRACE(ToString(s));
    // The position in allSides must equal the enum value; the angle and the straight or diagonal
    // test below are derived from that index.
    EXPECT_EQ(static_cast<int>(s), int(i));
    EXPECT_EQ(Utils::ToInt2(s), int2(Utils::X(s), Utils::Y(s)));
    EXPECT_EQ(Utils::ToAngle(s), 45.f * float(i));
    const float rad = Utils::ToAngle(s) * engine::Mathf::Deg2Rad;
    // The tables hold rounded constants such as 0.7071, so they match the computed values only
    // within a tolerance.
    EXPECT_NEAR(Utils::Cos(s), std::cos(rad), 1e-4);
    EXPECT_NEAR(Utils::Sin(s), std::sin(rad), 1e-4);
    EXPECT_EQ(Utils::Horizontal(s), Utils::X(s) > 0 ? Side::Right : Utils::X(s) < 0 ? Side::Left : Side::Null);
    EXPECT_EQ(Utils::Vertical(s), Utils::Y(s) > 0 ? Side::Top : Utils::Y(s) < 0 ? Side::Bottom : Side::Null);
    EXPECT_EQ(Utils::IsStraight(s), i % 2 == 0);
  }
  EXPECT_EQ(Utils::ToInt2(Side::Null), int2::zero);
  EXPECT_FALSE(Utils::IsStraight(Side::Null));
  EXPECT_EQ(Utils::Cos(Side::TopRight), 0.7071f);
}

TEST(SideTest, NamesReadBack) {
  EXPECT_EQ(ToString(Side::BottomLeft), "BottomLeft");
  EXPECT_EQ(FromString<Side>("Null"), Side::Null);
  // An unknown name gives no value, which keeps it apart from the valid name Null.
  EXPECT_EQ(FromString<Side>("Up"), std::nullopt);
}

// ---- area ----

TEST(AreaTest, EdgesInclusionAndPointOrder) {
  const area a(int2(0, 0), int2(3, 2));
  // The far edges are the last cells inside: 0 + 3 - 1 = 2 to the right and 0 + 2 - 1 = 1 upwards.
  EXPECT_EQ(a.right(), 2);
  EXPECT_EQ(a.up(), 1);
  EXPECT_TRUE(a.IsItInclude(int2(2, 1)));
  EXPECT_TRUE(a.IsItInclude(int2(0, 0)));
  EXPECT_FALSE(a.IsItInclude(int2(3, 1)));
  EXPECT_FALSE(a.IsItInclude(int2(0, -1)));
  // Points run column by column: x in the outer loop, y in the inner one.
  const std::vector<int2> expected = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1}};
  EXPECT_EQ(a.GetPoints(), expected);
  EXPECT_EQ(a.ToString(), "position:(0, 0) size:(3, 2)");
}

TEST(AreaTest, SubAreasAndIntersections) {
  const area a(int2(1, 1), int2(3, 3));  // cells 1..3 on both axes
  EXPECT_TRUE(a.IsItInclude(area(int2(1, 1), int2(3, 3))));
  EXPECT_TRUE(a.IsItInclude(area(int2(3, 3))));
  // This one covers x from 2 to 4 and sticks out by one column, so it is not included although it
  // overlaps.
  EXPECT_FALSE(a.IsItInclude(area(int2(2, 2), int2(3, 1))));
  EXPECT_TRUE(a.IsItIntersect(area(int2(3, 3), int2(5, 5))));   // one shared corner cell
  EXPECT_FALSE(a.IsItIntersect(area(int2(4, 1), int2(2, 2))));  // touching, no shared cell
  EXPECT_FALSE(a.IsItIntersect(area(int2(1, -2), int2(3, 3))));
  // The default size is one cell, not zero, so an area made from a point alone contains that
  // point.
  EXPECT_EQ(area().size, int2(1, 1));
  EXPECT_EQ(area(int2(5, 6)), area(int2(5, 6), int2(1, 1)));
}

// ---- ranges ----

TEST(IntRangeTest, LerpRoundsHalvesToEven) {
  // A tie goes to the even neighbour: 3.5 becomes 4, but 2.5 becomes 2. Fractions outside 0 to 1
  // are clamped, so the result never leaves the bounds.
  EXPECT_EQ(IntRange(2, 5).Lerp(0.5f), 4);  // 3.5
  EXPECT_EQ(IntRange(5, 2).Lerp(0.5f), 4);  // 3.5 going down
  EXPECT_EQ(IntRange(0, 5).Lerp(0.5f), 2);  // 2.5
  EXPECT_EQ(IntRange(0, 3).Lerp(0.5f), 2);  // 1.5
  EXPECT_EQ(IntRange(0, 10).Lerp(0.34f), 3);
  EXPECT_EQ(IntRange(2, 5).Lerp(-1), 2);
  EXPECT_EQ(IntRange(2, 5).Lerp(7), 5);
  EXPECT_EQ(IntRange(5, 2).Lerp(0), 5);
}

TEST(IntRangeTest, BoundsInEitherOrder) {
  const IntRange r(5, 2);
  EXPECT_EQ(r.Min(), 2);
  EXPECT_EQ(r.Max(), 5);
  EXPECT_EQ(r.interval(), 3);
  // Both bounds belong to the range, so the count is the interval plus one.
  EXPECT_EQ(r.count(), 4);
  EXPECT_TRUE(r.IsInRange(2));
  EXPECT_TRUE(r.IsInRange(5));
  EXPECT_FALSE(r.IsInRange(6));
  EXPECT_EQ(std::vector<int>(r.begin(), r.end()), (std::vector<int>{2, 3, 4, 5}));
  // One past INT_MAX does not fit in an int, yet the iteration must still stop after two values.
  const IntRange top(INT_MAX, INT_MAX - 1);
  EXPECT_EQ(std::vector<int>(top.begin(), top.end()), (std::vector<int>{INT_MAX - 1, INT_MAX}));
  const IntRange single = 7;
  EXPECT_EQ(single.min, 7);
  EXPECT_EQ(single.max, 7);
}

TEST(IntRangeTest, TextAndParse) {
  EXPECT_EQ(IntRange(2, 5).ToString(), "(2,5)");
  // Parse keeps the bounds in the order written and does not sort them; Min and Max do that when
  // asked.
  const IntRange r = IntRange::Parse("range (10,3) here");
  EXPECT_EQ(r.min, 10);
  EXPECT_EQ(r.max, 3);
  // This form is stricter than that of int2: no blank after the comma and no minus sign.
  for (const std::string text : {"(2, 5)", "(-2,5)", "[2,5]", "(2,)"}) {
    try {
      IntRange::Parse(text);
      ADD_FAILURE() << text << " parsed";
    } catch (const FormatException& e) {
      EXPECT_EQ(std::string(e.what()),
                "Can't to parse \"" + text + "\" to IntRange format. It must have next format: (int,int)");
    }
  }
}

TEST(FloatRangeTest, TextParseAndRange) {
  // The digits before the point may be missing, but those after it may not, as "(1.,2)" below
  // shows.
  const FloatRange r = FloatRange::Parse("(.5,2)");
  EXPECT_EQ(r.min, 0.5f);
  EXPECT_EQ(r.max, 2.f);
  EXPECT_EQ(r.ToString(), "(0.5,2)");
  EXPECT_EQ(FloatRange::Parse("(1.25,0.75)").ToString(), "(1.25,0.75)");
  EXPECT_TRUE(FloatRange(2, 1).IsInRange(1));
  EXPECT_TRUE(FloatRange(2, 1).IsInRange(1.5f));
  EXPECT_FALSE(FloatRange(2, 1).IsInRange(2.01f));
  EXPECT_EQ(FloatRange(2, 1).interval(), 1.f);
  EXPECT_EQ(FloatRange(1, 3).Lerp(0.25f), 1.5f);
  EXPECT_EQ(FloatRange(1, 3).Lerp(4), 3.f);
  for (const std::string text : {"(1.,2)", "(-1,2)", "(1, 2)"}) {
    try {
      FloatRange::Parse(text);
      ADD_FAILURE() << text << " parsed";
    } catch (const FormatException& e) {
      EXPECT_EQ(std::string(e.what()),
                "Can't to parse \"" + text + "\" to FloatRange format. It must have next format: (float,float)");
    }
  }
}
