// The level's boosters count from the game's own items: in the game the game manager is their
// economy (unlock levels from the game data, spends stored in the player record, the scene shown).
#include <gtest/gtest.h>

#include <memory>

#include "flow/scenes/game/RoadGame.h"
#include "kit/values/ItemID.h"
#include "rule/boosters/IBoosterEconomy.h"

namespace {

using morvi_test::RoadGame;

TEST_F(RoadGame, TheLevelsBoostersAreCountedFromTheGamesItems) {
  Enter(1);
  PlayUntilFirstTap();
  IBoosterEconomy& economy = IBoosterEconomy::Get();
  // The shipped unlock table, not the stand-in's "everything at level 1".
  EXPECT_EQ(economy.GetLevelUnlock("BreakSquareBooster"), 6);
  EXPECT_EQ(economy.GetLevelUnlock("RandomPaintBooster"), 9);
  EXPECT_EQ(economy.CurrentScene(), "GameScene");

  User().inventory.Set(ItemID::BreakSquareBooster, 1);
  EXPECT_TRUE(economy.SaveItems(ItemID::BreakSquareBooster, -1, "BoosterUsed", "GameScene"));
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 0);
  // More than there is: refused, nothing changes.
  EXPECT_FALSE(economy.SaveItems(ItemID::BreakSquareBooster, -1, "BoosterUsed", "GameScene"));
  EXPECT_EQ(Count(ItemID::BreakSquareBooster), 0);
  // The spend is in the stored record.
  pugi::xml_document stored = User().Serialize();
  EXPECT_EQ(CurrentUser::Deserialize(stored.child("user"))->Item(ItemID::BreakSquareBooster), 0);
}

TEST_F(RoadGame, TheBuyPopupOfTheBoosterBarAnswersTheBarOnceItCloses) {
  Enter(1);
  PlayUntilFirstTap();
  int closed = 0;
  IBoosterEconomy::Get().PopupBuyItem(ItemID::BreakSquareBooster, true, 3, [&] { ++closed; });
  Run({"until popup PopupBuyItem", "wait 1"});
  EXPECT_EQ(closed, 0);
  Run({"click BtnClose", "wait 1.5"});
  EXPECT_EQ(closed, 1);
}

}  // namespace
