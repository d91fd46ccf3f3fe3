// The two life popups opened in the menu as the player opens them: prices by the life count,
// refills for coins (the coins go first), the toasts when coins are short or lives are full.
#include <gtest/gtest.h>

#include <vector>

#include "economy/lives/PopupLifeMenu.h"
#include "economy/lives/PopupOutOfLife.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "flow/FlowFixture.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/menu/MenuScene.h"
#include "kit/time/LifeSystemTask.h"
#include "kit/time/TrueTime.h"

namespace {

using flow_test::FlowFixture;

// Drives the out-of-life popup and the lives menu through their real buttons in the booted menu
// scene. Each test first sets lives and coins on the user, then opens a popup, since the price is
// worked out from the missing lives. It then clicks and compares the user's items, the toast and
// the open popups. Time is stepped only where a popup has to close or its text has to change.
class LifePopupsTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot("MenuScene");
    // The menu takes several frames to become ready; the limit of 600 steps makes a menu that
    // never does fail the assertion instead of hanging.
    for (int i = 0; i < 600 && !scene()->isInit; ++i) Step();
    ASSERT_TRUE(scene()->isInit);
  }
  // Writes straight to the user record, so a popup that is already open has not been told of the
  // change.
  void SetLives(int lives, int coins) {
    user()->SetItem(ItemID::life, lives);
    user()->SetItem(ItemID::coin, coins);
    user()->Save();
  }
  std::string ToastText() { return scene()->toast->txtToast->text; }
  // Looks through all recorded button presses, so it tells that the button was reported, not when
  // or how often.
  bool Requested(const std::string& button) {
    for (const auto& r : Events("buttonPress"))
      if (Param(r, "btnID") == button) return true;
    return false;
  }
};

TEST_F(LifePopupsTest, OutOfLivesCostsFiftyAndShortCoinsGiveTheToastAndTheShop) {
  SetLives(0, 49);
  auto* popup = Open<PopupOutOfLife>();
  ASSERT_NE(popup, nullptr);
  // Five missing lives at 10 coins each; the 49 coins set above are one short.
  EXPECT_EQ(popup->goldRefill.Value(), 50);
  EXPECT_EQ(popup->txtGoldRefill->text, "50");
  popup->btnBuyLife->onClick.Invoke();
  Step();
  EXPECT_EQ(ToastText(), GameManager::instance()->GetTextLocalization("Message/You_Have_No_Enough_Gold"));
  EXPECT_TRUE(Requested("Btn_Store"));  // the coin shop was asked for
  EXPECT_EQ(user()->Item(ItemID::coin), 49);
  EXPECT_EQ(user()->Item(ItemID::life), 0);
}

TEST_F(LifePopupsTest, BuyingLivesSpendsTheCoinsThenRefillsAndGoesOnIntoTheLevelEntry) {
  SetLives(0, 60);
  auto* popup = Open<PopupOutOfLife>();
  ASSERT_NE(popup, nullptr);
  popup->btnBuyLife->onClick.Invoke();
  // Read before any step: the payment and the refill both happen within the click, 60 - 50 = 10
  // coins left.
  EXPECT_EQ(user()->Item(ItemID::coin), 10);
  EXPECT_EQ(user()->Item(ItemID::life), 5);
  // Gives the popup time to close before the open names are read.
  StepSeconds(1.5);
  // Closed with lives: the level entry asks for the start-booster popup.
  const auto names = scene()->currentName();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Popups/PopupOutOfLife"), 0);
}

TEST_F(LifePopupsTest, TheCountdownTurnsIntoContinueOnceALifeIsBack) {
  SetLives(0, 0);
  // A pending refill time gives the popup something to count down to.
  user()->lifeSystem->nextLifeTime = TrueTime::Now() + TimeSpan::FromMinutes(20);
  auto* popup = Open<PopupOutOfLife>();
  ASSERT_NE(popup, nullptr);
  EXPECT_NE(popup->txtTimeLifes->text.find(':'), std::string::npos) << popup->txtTimeLifes->text;
  // The life is set directly, without waiting out the 20 minutes; the popup has to notice it by
  // itself in the time stepped below.
  user()->SetItem(ItemID::life, 1);
  StepSeconds(1.2);
  EXPECT_EQ(popup->txtTimeLifes->text, "Tap here to continue");
}

struct MenuCase {
  int lives;
  int price;
  bool coinShown;
  const char* label;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class LifeMenuPriceTest : public LifePopupsTest, public testing::WithParamInterface<MenuCase> {};

TEST_P(LifeMenuPriceTest, PriceAndLabelFollowTheLifeCount) {
  SetLives(GetParam().lives, 500);
  auto* popup = Open<PopupLifeMenu>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->goldRefill.Value(), GetParam().price);
  EXPECT_EQ(popup->objCoin->activeSelf(), GetParam().coinShown);
  EXPECT_EQ(popup->txtRefill->text, GetParam().label);
  EXPECT_EQ(popup->number->text, std::to_string(GetParam().lives));
}

// With a maximum of five, 4 lives lack one and cost 10, 0 lives cost 50. At 5 nothing is missing,
// so the coin and the number leave the label.
INSTANTIATE_TEST_SUITE_P(Counts, LifeMenuPriceTest,
                         testing::Values(MenuCase{4, 10, true, "Refill 10"}, MenuCase{0, 50, true, "Refill 50"},
                                         MenuCase{5, 0, false, "Refill"}));

TEST_F(LifePopupsTest, RefillWhileFullOnlyShowsTheToast) {
  SetLives(5, 500);
  auto* popup = Open<PopupLifeMenu>();
  ASSERT_NE(popup, nullptr);
  popup->btnFullLife->onClick.Invoke();
  EXPECT_EQ(ToastText(), "Your lives are full!");
  EXPECT_EQ(user()->Item(ItemID::coin), 500);
  // The toast is drawn over the popup whose button it answers.
  Step();
  const std::vector<engine::Canvas::Item> drawn = engine::Canvas::CollectAll();
  // Position in the drawing list, where a later item covers an earlier one; -1 if the graphic was
  // not drawn.
  auto at = [&](const engine::Graphic* g) {
    for (size_t i = 0; i < drawn.size(); ++i)
      if (drawn[i].graphic == g) return int(i);
    return -1;
  };
  const int toast = at(scene()->toast->txtToast.get());
  const int panel = at(popup->GetComponentInChildren<engine::Graphic>());
  // Both must be found first: a panel at -1 would let the comparison below pass without proving
  // anything.
  ASSERT_GE(toast, 0);
  ASSERT_GE(panel, 0);
  EXPECT_GT(toast, panel);
}

TEST_F(LifePopupsTest, RefillFromTheLivesMenuTakesTheCoinsFirstAndStaysOpen) {
  SetLives(2, 35);
  auto* popup = Open<PopupLifeMenu>();
  ASSERT_NE(popup, nullptr);
  popup->btnFullLife->onClick.Invoke();
  // Three missing lives cost 30 of the 35 coins.
  EXPECT_EQ(user()->Item(ItemID::coin), 5);
  EXPECT_EQ(user()->Item(ItemID::life), 5);
  StepSeconds(2);
  // Comparing the whole list shows that the menu is still open and that no other popup has joined
  // it.
  EXPECT_EQ(scene()->currentName(), std::vector<std::string>{"Popups/PopupLifeMenu"});
  EXPECT_EQ(popup->txtRefill->text, "Refill");
  // Short of coins: nothing is taken and no life comes.
  SetLives(1, 39);
  // The menu stayed open while the user's items changed under it, so the counters are refreshed
  // before the next click. One life now means a price of 40, one coin more than the 39 held.
  ItemCounter::RefreshAll();
  popup->btnFullLife->onClick.Invoke();
  EXPECT_EQ(user()->Item(ItemID::coin), 39);
  EXPECT_EQ(user()->Item(ItemID::life), 1);
  EXPECT_EQ(ToastText(), GameManager::instance()->GetTextLocalization("Message/You_Have_No_Enough_Gold"));
}

}  // namespace
