/*
 * Pins down the results of the general helpers in Utils: shuffling, the check sum, text
 * formatting, collection lookups, vector maths and walks through a transform tree. Most tests are
 * plain calls compared with literal values. Those that involve chance either fix a seed or check a
 * property that holds for whatever is drawn. The transform tests run in a test world, because
 * destroyed children go away only when a frame is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/World.h"
#include "kit/Utils.h"
#include "kit/values/PlayRandom.h"
#include "kit/values/URandom.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector2;

// ---- Unsort ----

TEST(UnsortTest, SmallCollections) {
  // With no element or one there is no other place to move to, so the list comes back as it was.
  EXPECT_TRUE(Utils::Unsort(std::vector<int>{}).empty());
  EXPECT_EQ(Utils::Unsort(std::vector<int>{7}), std::vector<int>{7});
  URandom r(3);
  for (int i = 0; i < 20; ++i) {
    // Two elements have a single order in which neither keeps its place, so the result is fixed
    // whatever the generator gives. A plain shuffle would return {1, 2} in about half of the runs.
    EXPECT_EQ(Utils::Unsort(std::vector<int>{1, 2}), (std::vector<int>{2, 1}));
    EXPECT_EQ(Utils::Unsort(std::vector<int>{1, 2}, &r), (std::vector<int>{2, 1}));
  }
}

TEST(UnsortTest, EveryElementLeavesItsPlace) {
  // Two sources of chance are in play: the shared streams, seeded here for the call without a
  // generator, and r for the call that is given one.
  SeedRandomStreams(11);
  URandom r(8);
  const std::vector<int> list = {0, 1, 2, 3, 4, 5, 6};
  for (int run = 0; run < 200; ++run) {
    for (const auto& shuffled : {Utils::Unsort(list), Utils::Unsort(list, &r)}) {
      ASSERT_EQ(shuffled.size(), list.size());
      // Comparing values by position proves that each element moved because the values are
      // distinct; with duplicates an equal value could land there rightly.
      for (size_t k = 0; k < list.size(); ++k) ASSERT_NE(shuffled[k], list[k]) << "run " << run;
      ASSERT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), list.begin()));
    }
  }
}

TEST(UnsortTest, SeededShuffleIsReproducible) {
  URandom r(12);
  // The literal order depends on both the generator's sequence and how many draws Unsort makes in
  // which order, so a change to either shows up here.
  EXPECT_EQ(Utils::Unsort(std::vector<int>{0, 1, 2, 3, 4, 5}, &r), (std::vector<int>{4, 2, 3, 0, 5, 1}));
  // A map gives its pairs, intact, in the shuffled order.
  URandom again(12);
  // A map is walked in key order, 0 to 5, so the same seed must give the same order as for the
  // plain list above.
  const std::map<int, char> map = {{0, 'a'}, {1, 'b'}, {2, 'c'}, {3, 'd'}, {4, 'e'}, {5, 'f'}};
  const auto pairs = Utils::Unsort(map, &again);
  ASSERT_EQ(pairs.size(), 6u);
  const std::vector<int> order = {4, 2, 3, 0, 5, 1};
  for (size_t k = 0; k < pairs.size(); ++k) {
    EXPECT_EQ(pairs[k].first, order[k]);
    // The value must travel with its key: key 4 comes first and brings 'e'.
    EXPECT_EQ(pairs[k].second, char('a' + order[k]));
  }
}

// ---- check sum ----

TEST(CheckSumTest, SumsOverUtf16UnitsWithThirtyTwoBitTerms) {
  struct Case {
    std::string text;
    // A double holds whole numbers exactly up to 2^53, far above the largest sum here, so
    // comparing with == is exact.
    double expected;
  };
  // Saved-file-like ASCII of any length.
  auto lines = [](size_t n) {
    std::string text;
    while (text.size() < n) text += "<slot position=\"(3, 4)\">\n";
    // Cuts to exactly n bytes, in the middle of a line if need be; for ASCII the byte count is
    // also the unit count.
    return text.substr(0, n);
  };
  // The short cases show the rule: the first term is the unit plus 1, and a later one is its
  // position, counted from 1, times (unit + 1) times (previous unit + 1). For "abc" that is 98,
  // then 2 * 99 * 98 = 19404, then 3 * 100 * 99 = 29700. Each term wraps to a signed 32-bit value,
  // but the running sum does not.
  const std::vector<Case> cases = {
      {"", 0},
      {"abc", 49202},                             // 98 + 19404 + 29700
      {"\xC3\xA9", 234},                          // "é" is one unit, 0xE9
      {"\xEF\xBF\xBF\xEF\xBF\xBF", 65536},        // the second term is 2^33 and wraps to 0
      {"\xE7\xBF\xBF\xE7\xBF\xBF", -2147450880},  // U+7FFF twice: the second term is -2^31
      {"\xF0\x9F\x98\x80", 1997410490},           // one character outside the basic plane, two units
      {"\x7F\x7F", 32896},                        // the last ASCII byte is its own unit
      // Around the edges of the blocks the sum is taken in (from the second byte, 256 a block).
      {lines(2), 14213},
      {lines(256), 214711953},
      {lines(257), 215670306},
      {lines(258), 218935554},
      {lines(513), 882045564},
      // The largest terms: the last one of 131072 bytes is 2^31 and wraps below zero.
      {std::string(131071, '\x7F'), 140736414597248},
      {std::string(131072, '\x7F'), 140734267113600},
      // Long texts: the sums stored by earlier versions, whatever the length, wherever the first
      // letter beyond ASCII is.
      {lines(4097), 55429221291},
      {lines(5000), 82480325190},
      {lines(200000), 83861100362718},  // later terms pass 2^31 and wrap below zero
      {lines(4095) + "\xC3\xA9", 55444566777},
      {lines(5000) + "\xC3\xA9", 82493197764},
      {"\xC3\xA9" + lines(5000), 82513379640},
  };
  // The message shows the first 40 bytes and the length, as some of the texts are up to 200000
  // bytes long.
  for (const auto& c : cases)
    EXPECT_EQ(Utils::CheckSum(c.text), c.expected) << c.text.substr(0, 40) << " (" << c.text.size() << " bytes)";
}

// ---- text ----

TEST(NameFormatTest, DropsPrefixAndSuffixAndSpacesWords) {
  EXPECT_EQ(Utils::NameFormat("StraightChipPhysic", "", "ChipPhysic", true), "Straight");
  EXPECT_EQ(Utils::NameFormat("RealisticChipPhysic", "", "ChipPhysic", true), "Realistic");
  EXPECT_EQ(Utils::NameFormat("GoalCollectChips", "Goal", "", true), "Collect Chips");
  EXPECT_EQ(Utils::NameFormat("GoalCollectChips", "Goal", "", false), "CollectChips");
  // A space goes before each capital except one that opens the name, so there is no leading blank.
  EXPECT_EQ(Utils::NameFormat("ABC", "", "", true), "A B C");
  // A prefix or suffix that the name does not have is ignored.
  EXPECT_EQ(Utils::NameFormat("xYz", "Goal", "Chip", true), "x Yz");
}

TEST(FormatTextTest, CompositeFormatting) {
  EXPECT_EQ(Utils::FormatText("{0} and {1}, {0}", {"a", "b"}), "a and b, a");
  // Doubled braces stand for literal ones, so {{0}} is not replaced.
  EXPECT_EQ(Utils::FormatText("{{0}} is {0}", {"x"}), "{0} is x");
  // The number after the comma is a minimum width: positive pads on the left, negative on the
  // right.
  EXPECT_EQ(Utils::FormatText("[{0,4}][{0,-4}]", {"ab"}), "[  ab][ab  ]");
  // The arguments are strings, so a numeric pattern after the colon has no effect: "5" does not
  // become "05".
  EXPECT_EQ(Utils::FormatText("id{0:00}", {"5"}), "id5");
  // Malformed formats come back unchanged.
  for (const std::string bad : {"{2}", "{0", "a}b", "{x}"}) EXPECT_EQ(Utils::FormatText(bad, {"v"}), bad);
}

TEST(GenerateKeyTest, LettersAndDigitsOfTheGivenLength) {
  const std::string key = Utils::GenerateKey(40);
  EXPECT_EQ(key.size(), 40u);
  // isalnum is undefined for negative values, and a plain char may be signed, hence the cast.
  for (char ch : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << ch;
  EXPECT_TRUE(Utils::GenerateKey(0).empty());
}

// ---- collections ----

TEST(CollectionHelpersTest, MapsGiveDefaultsForMissingKeys) {
  std::map<std::string, int> map;
  // Get gives the default without inserting the key, which the empty map on the next line
  // confirms; square brackets on the map would have added it.
  EXPECT_EQ(Utils::Get(map, "a"), 0);
  EXPECT_TRUE(map.empty());
  // GetAndAdd returns a reference to the stored value, created as 0 if missing, so the sums land
  // in the map: 0 + 3 + 4 = 7.
  Utils::GetAndAdd(map, "a") += 3;
  Utils::GetAndAdd(map, "a") += 4;
  EXPECT_EQ(map.at("a"), 7);
  Utils::Set(map, "a", 1);
  Utils::Set(map, "b", 2);
  EXPECT_EQ(map, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  // RemoveAll returns a filtered copy. The map itself still has "b", which AddPairs passes on
  // below.
  EXPECT_EQ(Utils::RemoveAll(map, [](const std::string&, int v) { return v > 1; }),
            (std::map<std::string, int>{{"a", 1}}));
  std::map<std::string, int> target{{"a", 9}, {"c", 3}};
  // Pairs already in the target are overwritten, 9 becoming 1, while "c", absent from the source,
  // stays.
  Utils::AddPairs(target, map);
  EXPECT_EQ(target, (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}}));
}

TEST(CollectionHelpersTest, MaxAndMinTakeTheFirstOnTies) {
  const std::vector<std::string> words = {"bb", "a", "cc", "d"};
  const auto length = [](const std::string& s) { return int(s.size()); };
  EXPECT_EQ(Utils::GetMax(words, length), "bb");
  EXPECT_EQ(Utils::GetMin(words, length), "a");
  // The scores must be compared as floats: cut to int, 0.5 and 0.25 would tie at 0 and "bb" would
  // win as the first.
  EXPECT_EQ(Utils::GetMax(words, [](const std::string& s) { return s == "d" ? 0.5f : 0.25f; }), "d");
  // An empty list has no best element, so a default-constructed one is returned.
  EXPECT_EQ(Utils::GetMax(std::vector<std::string>{}, length), "");
}

TEST(CollectionHelpersTest, SequencesAndLists) {
  const std::vector<int> v = {3, 1, 4, 1, 5};
  EXPECT_TRUE(Utils::Contains(v, [](int x) { return x == 4; }));
  EXPECT_EQ(Utils::Count(v, [](int x) { return x == 1; }), 2);
  // The value 1 sits at indices 1 and 3; the first is reported, and -1 means not found.
  EXPECT_EQ(Utils::IndexOf(v, 1), 1);
  EXPECT_EQ(Utils::IndexOf(v, 9), -1);
  EXPECT_EQ(Utils::Swap(v, 0, 4), (std::vector<int>{5, 1, 4, 1, 3}));
  EXPECT_EQ(v[0], 3);  // a new list
  EXPECT_THROW(Utils::Swap(v, -1, 2), std::out_of_range);
  // Either index may be the bad one; 5 is just past the end of five elements.
  EXPECT_THROW(Utils::Swap(v, 0, 5), std::out_of_range);
  // The pointer forms treat null as an empty collection, so the first ForEach below adds nothing
  // and the sum is 3 + 1 + 4 + 1 + 5 = 14.
  const std::vector<int>* missing = nullptr;
  EXPECT_TRUE(Utils::IsNullOrEmpty(missing));
  EXPECT_TRUE(Utils::IsNullOrEmpty(std::string()));
  EXPECT_FALSE(Utils::IsNullOrEmpty(v));
  int sum = 0;
  Utils::ForEach(missing, [&](int x) { sum += x; });
  Utils::ForEach(v, [&](int x) { sum += x; });
  EXPECT_EQ(sum, 14);
  EXPECT_EQ(Utils::Join({"a", "b", "c"}, ", "), "a, b, c");
  // For a repeated key the first pair wins, so 1 keeps 'x'.
  const auto dict = Utils::ToDictionary(std::vector<std::pair<int, char>>{{1, 'x'}, {1, 'y'}, {2, 'z'}});
  EXPECT_EQ(dict, (std::map<int, char>{{1, 'x'}, {2, 'z'}}));
}

TEST(CollectionHelpersTest, RandomPicksComeFromTheCollection) {
  SeedRandomStreams(5);
  const std::vector<int> v = {10, 20, 30};
  std::set<int> seen;
  for (int i = 0; i < 200; ++i) seen.insert(Utils::GetRandom(v));
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
  EXPECT_EQ(Utils::GetRandom(std::vector<int>{}), 0);
  const std::vector<int>* missing = nullptr;
  EXPECT_EQ(Utils::GetRandom(missing), 0);
  const auto two = Utils::GetRandom(v, 2);
  ASSERT_EQ(two.size(), 2u);
  // The list has no equal values, so different results show that one element is not picked twice.
  EXPECT_NE(two[0], two[1]);
  // Asking for more than there are gives the whole list's worth, three, rather than repeats.
  EXPECT_EQ(Utils::GetRandom(v, 9).size(), 3u);
  URandom r(12);
  URandom same(12);
  // A pick with a given generator must match a single Range draw used as the index, which the twin
  // generator with the same seed reproduces.
  EXPECT_EQ(Utils::GetRandom(v, r), v[size_t(same.Range(0, 2))]);
}

// ---- vectors ----

TEST(VectorHelpersTest, AnglesRotationAndDistance) {
  // Angles are in degrees, counter-clockwise from the positive x axis, and run from 0 up towards
  // 360, so straight down is 270 and not -90.
  EXPECT_FLOAT_EQ(Utils::Angle({1, 0}), 0);
  EXPECT_FLOAT_EQ(Utils::Angle({0, 2}), 90);
  EXPECT_FLOAT_EQ(Utils::Angle({-1, 0}), 180);
  EXPECT_FLOAT_EQ(Utils::Angle({0, -1}), 270);
  EXPECT_NEAR(Utils::Angle({1, -1}), 315, 1e-4);
  // The zero vector has no direction; 0 is the agreed answer.
  EXPECT_EQ(Utils::Angle({0, 0}), 0);
  const Vector2 turned = Utils::Rotate({1, 0}, 90);
  EXPECT_NEAR(turned.x, 0, 1e-6);
  EXPECT_NEAR(turned.y, 1, 1e-6);
  // The length of {3, 4} is exactly 5, so the limit itself counts as within.
  EXPECT_TRUE(Utils::DistanceIsLessThen({3, 4}, 5));
  EXPECT_FALSE(Utils::DistanceIsLessThen({3, 4}, 4.99f));
  EXPECT_FALSE(Utils::DistanceIsLessThen({0.5f, 5.1f}, 5));
  EXPECT_TRUE(Utils::DistanceIsMoreThen({0.5f, 5.1f}, 5));
  EXPECT_EQ(Utils::To2D({1, 2, 3}, Asix2::XZ), Vector2(1, 3));
  // For YZ the z value becomes the first coordinate, so {1, 2, 3} gives (3, 2). To3D must undo the
  // same order, as the loop below checks.
  EXPECT_EQ(Utils::To2D({1, 2, 3}, Asix2::YZ), Vector2(3, 2));
  for (Asix2 plane : {Asix2::XY, Asix2::XZ, Asix2::YZ})
    EXPECT_EQ(Utils::To2D(Utils::To3D({4, 5}, plane), plane), Vector2(4, 5));
  EXPECT_EQ(Utils::Scale({1, 2, 3}, 2, 0, -1), engine::Vector3(2, 0, -3));
}

// ---- transforms ----

class TransformHelpersTest : public morvi_test::WorldTest {
 protected:
  // root -> a -> a1, a2 ; root -> b
  void SetUp() override {
    WorldTest::SetUp();
    root = GameObject::Create("root")->transform();
    a = GameObject::Create("a", root)->transform();
    a1 = GameObject::Create("a1", a)->transform();
    a2 = GameObject::Create("a2", a)->transform();
    b = GameObject::Create("b", root)->transform();
  }
  // Plain pointers into the world's objects; the fixture does not own them, and a destroyed
  // child's pointer must not be used again.
  Transform *root = nullptr, *a = nullptr, *a1 = nullptr, *a2 = nullptr, *b = nullptr;
};

TEST_F(TransformHelpersTest, ChildrenDepthFirstAndPaths) {
  EXPECT_EQ(Utils::AllChild(root, false), (std::vector<Transform*>{a, b}));
  // A child comes before its own children, and its whole branch before the next sibling.
  EXPECT_EQ(Utils::AllChild(root, true), (std::vector<Transform*>{a, a1, a2, b}));
  EXPECT_EQ(Utils::AndAllChild(root, true), (std::vector<Transform*>{root, a, a1, a2, b}));
  EXPECT_EQ(Utils::GetChildByPath(root, "a/a2"), a2);
  // A backslash separates path steps just as a slash does.
  EXPECT_EQ(Utils::GetChildByPath(root, "a\\a1"), a1);
  // Each step looks among the children of the one before: b exists, but under root and not under
  // a.
  EXPECT_EQ(Utils::GetChildByPath(root, "a/b"), nullptr);
  EXPECT_EQ(Utils::GetChildByPath(nullptr, "a"), nullptr);
  EXPECT_EQ(Utils::rect(root), nullptr);
}

TEST_F(TransformHelpersTest, ResetAndDestroyChildrenAtFrameEnd) {
  a->localPosition = {1, 2, 3};
  a->localScale = {2, 2, 2};
  a->localRotation = 30;
  Utils::Reset(a);
  EXPECT_EQ(a->localPosition, engine::Vector3::zero());
  EXPECT_EQ(a->localScale, engine::Vector3::one());
  EXPECT_EQ(a->localRotation, 0);

  // The Ref tests false once its object is gone, so the check after the step does not touch a dead
  // pointer.
  engine::Ref<GameObject> child(a1->gameObject());
  Utils::DestroyChilds(a);
  EXPECT_EQ(a->childCount(), 2);  // still there until the frame ends
  engine::World::Get().Step(0.016f);
  EXPECT_FALSE(child);
  EXPECT_EQ(a->childCount(), 0);
  // Only the children of a go; a itself and its sibling b stay under root.
  EXPECT_EQ(root->childCount(), 2);
}
