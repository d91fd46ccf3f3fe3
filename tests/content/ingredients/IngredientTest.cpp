// Ingredients in real levels: one that comes to rest on a holder is collected 0.2 s later (500
// points, the goal's count down by one); a bomb away from a holder leaves it; a big one is
// collected once, by its root; the holder leaves alone a chip that took the ingredient's place
// during its wait; a generator flagged "condition_Ingredient" makes one while the goal wants it.
#include <gtest/gtest.h>

#include "board/goals/IngredientsGoal.h"
#include "content/ingredients/IngredientChip.h"
#include "content/ingredients/IngredientHolder.h"
#include "engine/Time.h"
#include "tests/content/ContentFixture.h"

namespace {

using content_test::Chip;
using content_test::ChipContent;
using content_test::ContentTest;
using content_test::Design;
using content_test::Modifier;

std::string Goal(const std::string& name, int target) {
  return "<goal type=\"" + name + "\"><param name=\"target\" value=\"" + std::to_string(target) +
         "\" color=\"100\" /></goal>";
}

// The ingredient at (0, 1) falls onto the holder at (0, 0) when the pair (1 1) goes; the pair
// (3 3) keeps a move on the board.
const std::vector<std::string> kRows = {"I23", "h13"};
std::map<char, std::string> Legend(const std::string& ingredient = "Ingredient") {
  return {{'I', ChipContent(ingredient)}, {'h', Modifier("IngredientHolder") + Chip(1)}};
}

class Ingredients : public ContentTest {
 protected:
  IngredientsGoal* goal() {
    for (ILevelGoal* g : session().GetGoals())
      if (auto* i = dynamic_cast<IngredientsGoal*>(g)) return i;
    return nullptr;
  }
};

TEST_F(Ingredients, OneOnAHolderIsCollectedAFifthOfASecondLaterAndTheGoalCountsIt) {
  Start(Design(kRows, Legend(), Goal("IngredientGoal", 2)));
  engine::Ref<IngredientChip> ingredient = At<IngredientChip>(0, 1);
  ASSERT_TRUE(ingredient);
  ASSERT_NE(goal(), nullptr);
  const int before = session().score;
  double arrived = -1, collected = -1;
  auto watch = [&] {
    const double now = engine::Time::time;
    if (arrived < 0 && ingredient.IsPresent() && Slot::HasSlot(0, 0)->chip() == ingredient.get()) arrived = now;
    if (collected < 0 && (!ingredient.IsPresent() || ingredient->destroying())) collected = now;
  };
  ASSERT_TRUE(TapWhile({1, 0}, watch));
  for (int i = 0; i < 60; ++i) {
    watch();
    Frames(1);
  }
  ASSERT_GE(arrived, 0);
  ASSERT_GE(collected, 0);
  EXPECT_NEAR(collected - arrived, 0.2, 2.5 * kFrame) << "collected 0.2 s after it became the holder's chip";
  EXPECT_EQ(goal()->targetCount, 1);
  EXPECT_EQ(session().score - before, 20 + 500);
}

TEST_F(Ingredients, ABombAwayFromAHolderLeavesIt) {
  Start(Design(kRows, Legend(), Goal("IngredientGoal", 2)));
  Slot* at = Slot::HasSlot(0, 1);
  at->HitAndScore(std::make_shared<HitContext>(at, HitReason::BombExplosion));
  Frames(30);
  EXPECT_NE(At<IngredientChip>(0, 1), nullptr);
  EXPECT_EQ(goal()->targetCount, 2);
}

TEST_F(Ingredients, ABigOneIsCollectedOnceByItsRoot) {
  // The big ingredient covers (0, 1) to (1, 2); holders under both of its columns.
  std::string design =
      Design({"__3", "__3", "hh4"}, {{'h', Modifier("IngredientHolder") + Chip(1)}}, Goal("BigIngredientGoal", 1));
  const std::string big =
      "</slots>\n<bigObjects><bigObject position=\"(0, 1)\"><c name=\"BigIngredient\" type=\"0\" /></bigObject>"
      "</bigObjects>";
  design.replace(design.find("</slots>"), 8, big);
  Start(design);
  ASSERT_EQ(Live<BigIngredientChip>(), 1);
  int destroyed = 0;
  Project::onSlotContentDestroyed.Add(
      [&](ISlotContent* c) { destroyed += dynamic_cast<BigIngredientChip*>(c) != nullptr; });
  const int before = session().score;
  Tap(0, 0);
  Frames(30);
  EXPECT_EQ(Live<BigIngredientChip>(), 0);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(goal()->targetCount, 0);
  EXPECT_EQ(session().score - before, 20 + 500);
}

TEST_F(Ingredients, TheHolderLeavesAloneAChipThatTookTheIngredientsPlace) {
  Start(Design(kRows, Legend(), Goal("IngredientGoal", 2)));
  engine::Ref<IngredientChip> ingredient = At<IngredientChip>(0, 1);
  engine::Ref<IChip> plain = Slot::HasSlot(2, 1)->chip();
  Slot* holder = Slot::HasSlot(0, 0);
  bool swapped = false;
  // As soon as the ingredient sits on the holder, a plain chip takes its place.
  ASSERT_TRUE(TapWhile({1, 0}, [&] {
    if (swapped || holder->chip() != ingredient.get() ||
        ingredient->transform()->localPosition != engine::Vector3::zero())
      return;
    swapped = true;
    Slot::HasSlot(0, 1)->chip(ingredient.get());
    holder->chip(plain.get());
    plain->transform()->localPosition = engine::Vector3::zero();
    ingredient->transform()->localPosition = engine::Vector3::zero();
  }));
  ASSERT_TRUE(swapped);
  Frames(30);
  EXPECT_TRUE(plain.IsPresent() && !plain->destroying() && plain->gameObject()->activeInHierarchy())
      << "the plain chip was not hit";
}

TEST_F(Ingredients, AGeneratorFlaggedForThemMakesOneWhileTheGoalWantsIt) {
  // The generator over column 0 refills it; the goal wants one ingredient and none is on the
  // board, so the first chip it makes is one, and the next ones are plain.
  const std::string generator =
      "<c name=\"Generator\" type=\"2\"><p name=\"condition_Ingredient\" value=\"1\" color=\"100\" /></c>";
  Start(Design({"g3", "13", "14"}, {{'g', generator + Chip(2)}}, Goal("IngredientGoal", 1)));
  EXPECT_EQ(Live<IngredientChip>(), 0);
  Tap(0, 0);
  Frames(60);
  EXPECT_EQ(Live<IngredientChip>(), 1) << "one, as the goal wants one";
}

}  // namespace
