// Dynamite in real levels: its counter and warning, the explosion after its moves and the loss at
// the next wait, one loss for two explosions, a win when the same move meets every goal, a hit
// that defuses it, and what validate says of a design without "layer".
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "board/design/LevelDesign.h"
#include "content/contract/ContentDesignCheck.h"
#include "content/dynamite/Dynamite.h"
#include "tests/content/MoveFixture.h"

namespace {

using content_test::ChipContent;
using content_test::MoveTest;

// The fixture counts losses and wins apart, so a test can tell one loss from two and a win from a
// loss.
class DynamiteTest : public MoveTest {
 protected:
  void StartWith(const std::unordered_map<int2, char>& cells, const std::map<char, std::string>& legend,
                 const std::string& goals = "<goal type=\"StarsGoal\" />") {
    StartBoard(7, 8, cells, legend, goals);
    Project::onLevelFailed.Add([this] { ++failed; });
    Project::onLevelComplete.Add([this] { ++won; });
  }
  // Taps and steps until the level has ended (or `seconds` passed).
  void TapToEnd(int x, int y, float seconds = 180) {
    // A failed ASSERT leaves just this helper, and the calling test runs on. The time limit is
    // counted in game frames, not in real time, and keeps a level that never ends from hanging the
    // test.
    ASSERT_TRUE(game->Tap({x, y}));
    for (int i = 0; i * kFrame < seconds && failed + won == 0; ++i) game->Step();
  }
  static std::string Counter(const Dynamite* d) { return d->counter->text; }
  static bool Warning(const Dynamite* d) { return d->warningObject->activeSelf(); }

  int failed = 0, won = 0;
};

// The colour is the design's number and the layer is the count of moves left.
std::string Dyn(int color, int layer) { return ChipContent("Dynamite", {{"color", color}, {"layer", layer}}); }

TEST_F(DynamiteTest, LayerThreeExplodesAfterThreeQuietMovesAndTheLevelIsLostAtTheNextWait) {
  StartWith({{{2, 2}, 'D'}}, {{'D', Dyn(2, 3)}});
  Dynamite* d = At<Dynamite>(2, 2);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->color(), ItemColor::Blue);
  EXPECT_EQ(Counter(d), "3");
  EXPECT_TRUE(Warning(d));
  Quiet();
  EXPECT_EQ(Counter(d), "2");
  Quiet();
  EXPECT_EQ(Counter(d), "1");
  const int score = session().score;
  // The counter goes 3, 2, 1 over the quiet moves, and this third one uses up the last. The level
  // ends here, so the test steps until an end is reported. The 20 points below are the tapped
  // pair's.
  TapToEnd(pairsColumn, 0);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(won, 0);
  EXPECT_EQ(Live<Dynamite>(), 0) << "it went off";
  EXPECT_EQ(session().score, score + 20) << "an explosion scores nothing";
}

TEST_F(DynamiteTest, LayerFourShowsNoWarningUntilItIsDownToThree) {
  StartWith({{{2, 2}, 'D'}}, {{'D', Dyn(0, 4)}});
  Dynamite* d = At<Dynamite>(2, 2);
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(Warning(d));
  // One move takes the counter from 4 to 3, and 3 already warns.
  Quiet();
  EXPECT_EQ(Counter(d), "3");
  EXPECT_TRUE(Warning(d));
}

TEST_F(DynamiteTest, TwoExplodingTogetherLoseTheLevelOnce) {
  StartWith({{{1, 2}, 'D'}, {{3, 4}, 'E'}}, {{'D', Dyn(0, 1)}, {'E', Dyn(1, 1)}});
  TapToEnd(pairsColumn, 0);
  // TapToEnd stops at the first loss, so the level is stepped further to let a second one show
  // itself.
  Frames(120);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(Live<Dynamite>(), 0);
}

TEST_F(DynamiteTest, AnExplosionInAMoveThatMeetsEveryGoalStillWins) {
  // The goal: two chips matched, which the first move gives.
  StartWith({{{2, 2}, 'D'}}, {{'D', Dyn(0, 1)}},
            "<goal type=\"MergeGoal\"><param name=\"count\" value=\"2\" color=\"100\" /></goal>");
  // The one move both meets the goal and uses up the dynamite's last count, so the two outcomes
  // compete and the win must come first.
  TapToEnd(pairsColumn, 0);
  EXPECT_EQ(won, 1);
  EXPECT_EQ(failed, 0);
}

TEST_F(DynamiteTest, AnyHitDefusesItAndScoresOnePoint) {
  StartWith({{{2, 2}, 'D'}}, {{'D', Dyn(3, 9)}});
  const int score = session().score;
  // With 9 moves left a single hit still removes it: the layer counts moves, not hits.
  EXPECT_EQ(Blast(2, 2), 1);
  Frames(60);
  EXPECT_EQ(Live<Dynamite>(), 0);
  EXPECT_EQ(session().score, score + 1);
}

TEST_F(DynamiteTest, ItIsSavedWithItsColorAndMovesLeft) {
  StartWith({{{2, 2}, 'D'}}, {{'D', Dyn(2, 5)}});
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("Dynamite");
  At<Dynamite>(2, 2)->Serialize(node);
  // No move has been made, so both numbers are the ones the design gave.
  EXPECT_EQ(node.attribute("color").as_int(), 2);
  EXPECT_EQ(node.attribute("layer").as_int(), 5);
}

TEST_F(DynamiteTest, ValidateWarnsOfADynamiteWithoutLayer) {
  StartWith({}, {});
  LevelDesign design;
  design.slots.emplace_back(int2(0, 0));
  SlotContent record("Dynamite", SlotContent::Type::Chip);
  // The colour is filled in so that the missing layer is the one thing left to warn of.
  record.Item("color").ItemColor = ItemColor::Red;
  design.slots.back().content.push_back(record);
  const auto notes = ContentDesignCheck::Check(design);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(notes[0].warning);
  EXPECT_NE(notes[0].text.find("\"layer\""), std::string::npos) << notes[0].text;

  // The vector holds its own copy of the record, so the layer is set there and not on the local
  // one.
  design.slots.back().content.back().Item("layer").SetInt(4);
  EXPECT_TRUE(ContentDesignCheck::Check(design).empty());
}

}  // namespace
