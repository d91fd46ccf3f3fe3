// The coin shop in a level, opened by the buy-one-booster popup when the coins fall short: the top
// bar's coins and lives stay in view while the shop is open, though the buy popup that slid them
// in first lets them go once it has closed, and slide out when the shop closes.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "flow/scenes/game/RoadGame.h"

namespace {

class ShopInLevelTest : public morvi_test::RoadGame {
 protected:
  std::string CoinBar() const { return Scene()->animCoin->currentState(); }
  std::string LifeBar() const { return Scene()->animLife->currentState(); }
};

TEST_F(ShopInLevelTest, TheTopBarStaysInWhileTheShopThatTheBuyPopupOpenedIsOpen) {
  Enter(13, 200, 5, 2, 13);
  if (HasFatalFailure()) return;
  User().SetItem(ItemID::BreakNChips, 0);
  User().Save();
  PlayUntilFirstTap();
  if (HasFatalFailure()) return;
  Run({"wait 2", "click BtnBreakNChips", "until popup PopupBuyItem 3", "wait 1"});
  EXPECT_EQ(CoinBar(), "CoinIn");
  // Three hammers cost 300: the shop instead, and the buy popup closes behind it.
  Run({"click BtnBuy", "until popup PopupShop 3", "wait 2"});
  ASSERT_EQ(Popups(), std::vector<std::string>{"PopupShop"});
  EXPECT_EQ(Count(ItemID::coin), 200);
  EXPECT_EQ(CoinBar(), "CoinIn");
  EXPECT_EQ(LifeBar(), "LifeIn");
  Run({"click BtnClose", "wait 1.5"});
  EXPECT_TRUE(Popups().empty());
  EXPECT_EQ(CoinBar(), "CoinOut");
  EXPECT_EQ(LifeBar(), "LifeOut");
}

}  // namespace
