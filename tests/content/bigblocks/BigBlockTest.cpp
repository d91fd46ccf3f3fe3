// The big blocks in real levels: the fridge, the fish tank and the wooden box, with their items.
#include <gtest/gtest.h>

#include "board/design/LevelDesign.h"
#include "content/bigblocks/BigBlock.h"
#include "content/bigblocks/BigFloatUnicorn.h"
#include "content/contract/ContentDesignCheck.h"
#include "content/kit/Pearl.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::Columns;
using content_test::ContentTest;
using content_test::Design;
using content_test::Record;
using content_test::WithBig;

// A block at (1, 0) over (1, 0) to (2, 1); column 0 beside it, columns 4 and 5 keep moves.
std::string BlockDesign(const std::string& name, const std::string& column0, int colors = 6,
                        const std::map<std::string, int>& keys = {}) {
  // Columns are written from the bottom up, so "__34" gives empty slots at y = 0 and 1, where the
  // block lies, then chips 3 and 4 above it. Only `column0` touches the block from the left, which
  // lets each test choose what its tap on (0, 0) matches.
  std::string design = Design(Columns({column0, "__34", "__43", "2322", "114433", "335511"}));
  // The nine characters replaced are the level's own colour count. The level tag comes before the
  // slots and chips are numbered 0 to 5 at most, so the first find cannot land on a chip.
  design.replace(design.find("color=\"6\""), 9, "color=\"" + std::to_string(colors) + "\"");
  return WithBig(design, {{int2(1, 0), Record(name, 1, keys)}});
}

// Keeps the order of the items, which the fridge test compares with the order of the level's
// colours.
template <class Item>
std::vector<ItemColor> ColorsOf(const std::vector<engine::Ref<Item>>& items) {
  std::vector<ItemColor> out;
  for (const auto& i : items) out.push_back(i->color);
  return out;
}

using BigBlockTest = ContentTest;

TEST_F(BigBlockTest, AClosedFridgeOnlyOpensThenMatchesTakeTheirColorAndBombsARandomOne) {
  // From the bottom, column 0 holds the pair 5 5, then 0 0, then a single 1. The first tap takes
  // the orange pair and the red one drops into its place, beside the block again.
  Start(BlockDesign("BigBlockNColor", "55001"));
  auto* fridge = ILiveContent::GetAll<BigBlockNColor>().front();
  ASSERT_EQ(fridge->items.size(), 4u);
  EXPECT_EQ(ColorsOf(fridge->items),
            (std::vector<ItemColor>{ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow}))
      << "the level's first colours in order";
  // (2, 1) is the covered cell farthest from the root, so the block must be registered on more
  // than its root slot.
  EXPECT_EQ(Slot::HasSlot(2, 1)->block.get(), fridge);

  Tap(0, 0);  // orange, which no ice cream has: the door opens all the same
  EXPECT_TRUE(fridge->IsOpen);
  EXPECT_EQ(fridge->items.size(), 4u);
  EXPECT_EQ(fridge->layer, 4);

  Tap(0, 0);  // red: the red ice cream comes out
  ASSERT_EQ(fridge->items.size(), 3u);
  for (ItemColor c : ColorsOf(fridge->items)) EXPECT_NE(c, ItemColor::Red);
  EXPECT_TRUE(std::find(events.begin(), events.end(), "prepare Ice0") != events.end())
      << "the item announces itself to the goals";

  const int score = session().score;
  // The raw pointer may dangle once the fridge breaks, so the loop asks this reference before
  // reading the items.
  const engine::Ref<BigBlockNColor> held(fridge);
  // Three ice creams are left here: the first bomb leaves 2, the second 1, and the third is fired
  // outside the loop because nothing remains to be read after it.
  for (int bomb = 0; bomb < 2; ++bomb) {
    FireLineBomb(4, 0);
    ASSERT_TRUE(held.IsPresent());
    EXPECT_EQ(fridge->items.size(), size_t(2 - bomb)) << "each bomb takes one";
  }
  FireLineBomb(4, 0);
  EXPECT_EQ(Live<BigBlockNColor>(), 0) << "the bomb that takes the last one breaks it";
  // A lower bound only, since the score was noted before all three bombs and their other hits may
  // add points.
  EXPECT_GE(session().score, score + 500);
}

TEST_F(BigBlockTest, AFridgeWithFewerLevelColorsThanIceCreamsStartsTheColorsAgainAndValidateSaysSo) {
  const std::string design = BlockDesign("BigBlockNColor", "1100", 3);
  Start(design);
  auto* fridge = ILiveContent::GetAll<BigBlockNColor>().front();
  const auto colors = ColorsOf(fridge->items);
  ASSERT_EQ(colors.size(), 4u);
  // With 3 colours the fourth ice cream, index 3, wraps round to the colour of index 0.
  EXPECT_EQ(colors[3], colors[0]);
  const auto notes = ContentDesignCheck::Check(*LevelDesign::Preload(design, "test")->Load());
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(notes[0].warning);
  EXPECT_EQ(notes[0].text,
            "BigBlockNColor at (1, 0): the level has 3 colours for 4 ice creams: their colours start again from the "
            "first");
}

TEST_F(BigBlockTest, ATemplateWithTooFewItemsIsRefused) {
  const std::string design = BlockDesign("BigBlockNColor", "1100");
  Start(design);
  auto* templ = Content::GetTemplate<BigBlockNColor>("BigBlockNColor");
  ASSERT_NE(templ, nullptr);
  const auto kept = templ->items;
  // The board is already built, so the shortened template matters only to the check below.
  templ->items.pop_back();
  const auto notes = ContentDesignCheck::Check(*LevelDesign::Preload(design, "test")->Load());
  // Restored before any assertion, because a failing ASSERT leaves the test at once and would keep
  // the shared template one item short.
  templ->items = kept;
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_FALSE(notes[0].warning);
  EXPECT_EQ(notes[0].text,
            "BigBlockNColor at (1, 0): the template holds 3 ice creams for 4: it could never be destroyed");
}

TEST_F(BigBlockTest, BombsNeverHarmATankWithFishAndAMatchTakesOneFishOfItsColor) {
  Start(BlockDesign("BigBlockBeCa", "1100"));
  auto* tank = ILiveContent::GetAll<BigBlockBeCa>().front();
  ASSERT_EQ(tank->items.size(), 5u);
  EXPECT_EQ(tank->layer, 5);
  FireLineBomb(4, 0);
  EXPECT_EQ(tank->items.size(), 5u);
  EXPECT_EQ(Live<BigBlockBeCa>(), 1);

  // The pair beside the tank takes the colour of its first fish; two chips touch, one fish goes.
  const ItemColor wanted = tank->items.front()->color;
  // Several fish may share a colour, so the test compares counts before and after instead of
  // expecting the colour to vanish.
  const auto start = ColorsOf(tank->items);
  const auto before = std::count(start.begin(), start.end(), wanted);
  // Repainting comes after the bomb, whose wave runs along row 0 and can change which chips stand
  // at the bottom of column 0.
  Slot::HasSlot(0, 0)->Repaint(wanted);
  Slot::HasSlot(0, 1)->Repaint(wanted);
  Tap(0, 0);
  const auto colors = ColorsOf(tank->items);
  EXPECT_EQ(colors.size(), 4u);
  EXPECT_EQ(std::count(colors.begin(), colors.end(), wanted), before - 1);
}

TEST_F(BigBlockTest, EachPlainChipOfAMatchTouchingTheBoxTakesABoardAndDiagonalOnesNone) {
  Start(BlockDesign("BigBlockNHits", "5500"));
  auto* box = ILiveContent::GetAll<BigBlockNHits>().front();
  ASSERT_EQ(box->layer(), 9);
  ASSERT_EQ(box->items.size(), 9u);
  int score = session().score;
  Tap(0, 0);  // two chips touch the box
  EXPECT_EQ(box->layer(), 7);
  EXPECT_EQ(box->items.size(), 7u);
  EXPECT_EQ(ShownAt(1, 0), (std::vector<int>{500, 500}));
  // The pair itself is worth 20 and each of the two boards 500, so 1020 in all. The second tap,
  // which takes no board, adds the 20 alone.
  EXPECT_EQ(session().score, score + 20 + 2 * 500);

  score = session().score;
  Tap(3, 2);  // the pair at (3, 2), (3, 3) touches the box only across a corner
  EXPECT_EQ(box->layer(), 7);
  EXPECT_EQ(session().score, score + 20);
}

TEST_F(BigBlockTest, AUnicornIgnoresMatchesAndLosesALayerToEachBomb) {
  Start(BlockDesign("BigFloatUnicorn", "5500", 6, {{"layer", 2}}));
  auto* unicorn = ILiveContent::GetAll<BigFloatUnicorn>().front();
  ASSERT_EQ(unicorn->layer(), 2);
  // `layerObjects` is indexed by the layers left: entry 2 shows at layer 2, and entry 1 replaces
  // it after the first bomb.
  ASSERT_TRUE(unicorn->layerObjects[2]->activeSelf());
  Tap(0, 0);
  EXPECT_EQ(unicorn->layer(), 2) << "a match beside it does nothing";
  EXPECT_TRUE(ShownAt(1, 0).empty());
  // The wave crosses two of the block's cells, (1, 0) and (2, 0), yet costs one layer and shows
  // 500 once.
  FireLineBomb(4, 0);
  EXPECT_EQ(unicorn->layer(), 1);
  EXPECT_EQ(ShownAt(1, 0), std::vector<int>{500});
  EXPECT_TRUE(unicorn->layerObjects[1]->activeSelf());
  EXPECT_FALSE(unicorn->layerObjects[2]->activeSelf());
  FireLineBomb(4, 0);
  EXPECT_EQ(Live<BigFloatUnicorn>(), 0) << "the last layer breaks it";
}

TEST_F(BigBlockTest, AShellThrowsOneChipPerMatchedChipBesideItAndOnePerBomb) {
  Start(BlockDesign("Shell", "5500"));
  ASSERT_EQ(ILiveContent::Count<Shell>(), 1);
  // `start` is captured here, before the first tap. A thrown pearl may itself be destroyed later,
  // so those gone are added to the live ones: 3 thrown with 1 destroyed counts as 2 + 1. `Live`
  // skips contents being destroyed, which keeps such a pearl from counting twice.
  auto thrown = [this, start = Live<Pearl>()] {
    const auto gone = std::count(events.begin(), events.end(), "prepare Pearl");
    return Live<Pearl>() - start + int(gone);
  };
  Tap(0, 0);  // two chips beside it
  EXPECT_EQ(thrown(), 2);
  FireLineBomb(4, 0);  // the wave reaches it once
  EXPECT_EQ(thrown(), 3);
  EXPECT_EQ(ILiveContent::Count<Shell>(), 1) << "never destroyed";
}

}  // namespace
