// The stump family in real levels: the look per layer, the layer and destroy rewards and the
// broken look's effect, and the cake that ignores the design's layers.
#include <gtest/gtest.h>

#include "content/obstacles/GocCay.h"
#include "rule/effects/IEffect.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Block;
using content_test::ChipContent;
using content_test::ContentTest;
using content_test::Design;

// The content under test at (1, 0); column 0 holds three pairs (0 0, 5 5, 4 4 from the bottom),
// so three taps on (0, 0) each match a pair whose lower chip touches it.
std::string ThreePairsBeside(const std::string& records) {
  return Design({"41253", "42143", "51253", "52143", "01253", "0S343"}, {{'S', records}});
}

template <class T>
int ShownLook(T* content) {
  int shown = -1, count = 0;
  for (size_t i = 0; i < content->layerObjects.size(); ++i)
    if (content->layerObjects[i]->activeSelf()) {
      shown = int(i);
      ++count;
    }
  return count == 1 ? shown : -1;
}

class Stump : public ContentTest {};

TEST_F(Stump, ALayerThreeStumpShowsLooksTwoAndOneThenBreaksWithItsEffect) {
  Start(ThreePairsBeside(Block("GocCay", {{"layer", 3}})));
  GocCay* stump = At<GocCay>(1, 0);
  ASSERT_NE(stump, nullptr);
  EXPECT_EQ(stump->GetLayerCount(), 4);
  EXPECT_EQ(ShownLook(stump), 3) << "set up from the design's layer";

  const int score = session().score;
  Tap(0, 0);
  EXPECT_EQ(ShownAt(1, 0), std::vector<int>{100});
  EXPECT_EQ(ShownLook(stump), 2);
  Tap(0, 0);
  EXPECT_EQ(ShownAt(1, 0), std::vector<int>{100});
  EXPECT_EQ(ShownLook(stump), 1);
  EXPECT_EQ(session().score, score + 40) << "two pairs of plain chips; the layer rewards are only shown";

  // The broken look is shown while it is destroyed, and its effect leaves the stump and plays.
  engine::Ref<engine::GameObject> broken = stump->layerObjects[0];
  engine::Ref<IEffect> effect = broken->GetComponentInChildren<IEffect>(true);
  ASSERT_TRUE(effect) << "the broken look carries an effect";
  int lookAtEnd = -2;
  Project::onSlotContentDestroyed.Add([&](ISlotContent* c) {
    if (c == stump) lookAtEnd = ShownLook(stump);
  });
  Tap(0, 0);
  EXPECT_EQ(ShownAt(1, 0), std::vector<int>{500});
  EXPECT_EQ(session().score, score + 40 + 20 + 500);
  EXPECT_EQ(lookAtEnd, 0);
  EXPECT_EQ(At<GocCay>(1, 0), nullptr);
  EXPECT_EQ(Slot::HasSlot(1, 0)->block.get(), nullptr);
  if (effect) {
    EXPECT_TRUE(effect->isStarted);
    EXPECT_FALSE(broken && effect->transform()->parent() == broken->transform()) << "detached from the stump";
  }
}

TEST_F(Stump, ACakeTakesThreeHitsWhateverTheDesignSays) {
  Start(ThreePairsBeside(ChipContent("Gato", {{"layer", 1}})));
  ASSERT_NE(At<Gato>(1, 0), nullptr);
  EXPECT_EQ(At<Gato>(1, 0)->layer(), 3);
  Tap(0, 0);
  Tap(0, 0);
  ASSERT_NE(At<Gato>(1, 0), nullptr) << "two hits leave it";
  EXPECT_EQ(At<Gato>(1, 0)->layer(), 1);
  Tap(0, 0);
  EXPECT_EQ(At<Gato>(1, 0), nullptr);
  EXPECT_EQ(ShownAt(1, 0), (std::vector<int>{0, 0, 500})) << "a cake's layer reward is 0";
}

}  // namespace
