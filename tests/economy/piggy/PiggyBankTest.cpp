// The piggy bank as the player meets it: its record's limits, the free opening at every hundredth
// level, the purchase that pays the full capacity, and the first visit's tutorial steps.
#include <gtest/gtest.h>

#include "economy/items/PopupVipDetail.h"
#include "economy/offers/OffersFixture.h"
#include "economy/piggy/PiggyBank.h"
#include "economy/piggy/PopupPiggyBank.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "kit/profile/PiggyBankProfile.h"

namespace {

using offers_test::OffersFixture;

// The two setters treat bad input differently. Coins are clamped, so 248 + 5 is stored as 250 and
// -7 as 0, while a level of 4 or -1 is ignored and level 1 stays.
TEST(PiggyBankProfileTest, CoinsStayWithinTheCapacityAndOnlyLevelsZeroToThreeAreTaken) {
  PiggyBankProfile bank;
  EXPECT_EQ(bank.PiggyMaxCoin(), 200);
  bank.SetPiggyLevel(1);
  EXPECT_EQ(bank.PiggyMaxCoin(), 250);
  // The level goes up first because the capacity caps the coins: at level 0 the bank holds 200, so
  // 248 would not fit.
  bank.SetPiggyCoin(248);
  bank.SetPiggyCoin(bank.PiggyCoin() + 5);
  EXPECT_EQ(bank.PiggyCoin(), 250);
  EXPECT_FLOAT_EQ(bank.Rate(), 1.f);
  EXPECT_EQ(bank.ToString(), "250/250");
  bank.SetPiggyLevel(4);
  EXPECT_EQ(bank.PiggyLevel(), 1);
  EXPECT_EQ(bank.PiggyMaxCoin(), 250);
  bank.SetPiggyLevel(-1);
  EXPECT_EQ(bank.PiggyLevel(), 1);
  bank.SetPiggyCoin(-7);
  EXPECT_EQ(bank.PiggyCoin(), 0);
  bank.SetPiggyLevel(3);
  EXPECT_EQ(bank.PiggyMaxCoin(), 350);
}

TEST(PiggyBankProfileTest, TheNextFreeLevelIsTheNextHundredth) {
  // A hundredth level is its own answer: 100 gives 100, and the step to 200 comes at 101.
  const std::pair<int, int> cases[] = {{1, 100}, {99, 100}, {100, 100}, {101, 200}, {150, 200}, {200, 200}, {201, 300}};
  for (const auto& [level, next] : cases) EXPECT_EQ(PiggyBank::NextFreeLevel(level), next) << level;
}

class PiggyBankPopupTest : public OffersFixture {
 protected:
  PiggyBankProfile& Bank() { return *ProfileManager::piggyBankProfile; }
  // Puts player and bank in a known state, then opens the popup on it. The bank level is set
  // before the coins because the coins are capped at the capacity of the level in force: 240 coins
  // meant for level 1 would be cut to 200 at level 0. Callers check the result for null before
  // using it.
  PopupPiggyBank* OpenBank(int level, int coins, int bankLevel) {
    SetLevel(level);
    Bank().SetUnlocked(true);
    Bank().SetPiggyLevel(bankLevel);
    Bank().SetPiggyCoin(coins);
    return Open<PopupPiggyBank>();
  }
};

// A free opening pays the coins held, not the capacity: 500 + 30 = 530, though the bank could hold
// 250. It empties the bank but leaves its level at 1; a purchase raises it.
TEST_F(PiggyBankPopupTest, AtLevelHundredTheBankOpensForFreeAndPaysWhatItHolds) {
  SetCoins(500);
  auto* popup = OpenBank(100, 30, 1);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Bank().FreeOpen());
  EXPECT_EQ(popup->txtOpen->text, Text("Button/FreeOpen"));
  EXPECT_FALSE(popup->txtPrice->gameObject()->activeSelf());
  EXPECT_FALSE(popup->txtNextFree->gameObject()->activeSelf());
  EXPECT_EQ(popup->txtprogress->text, "30/250");
  EXPECT_EQ(popup->skinShown(), "filling");
  popup->btnOpen->onClick.Invoke();
  EXPECT_EQ(Coins(), 530);
  EXPECT_EQ(Bank().PiggyCoin(), 0);
  EXPECT_EQ(Bank().PiggyLevel(), 1);
  EXPECT_FALSE(Bank().FreeOpen());
  EXPECT_EQ(popup->skinShown(), "empty");
  EXPECT_FALSE(popup->btnOpen->interactable);
  // A second press pays nothing more.
  popup->btnOpen->onClick.Invoke();
  EXPECT_EQ(Coins(), 530);
}

// The coins are part of the case because a hundredth level alone does not make the opening free.
// The last field is the level number as it appears in the localized text.
struct NextFreeCase {
  int level;
  int coins;
  const char* named;
};

class PiggyNextFreeTest : public PiggyBankPopupTest, public testing::WithParamInterface<NextFreeCase> {};

TEST_P(PiggyNextFreeTest, WithoutAFreeOpeningTheTextNamesTheNextFreeLevel) {
  auto* popup = OpenBank(GetParam().level, GetParam().coins, 0);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Bank().FreeOpen());
  EXPECT_TRUE(popup->txtNextFree->gameObject()->activeSelf());
  EXPECT_EQ(popup->txtNextFree->text, Text("Feature/PiggyBank/Desc", GetParam().named));
  // Without a free opening the button is for buying, and an empty bank cannot be bought.
  EXPECT_EQ(popup->btnOpen->interactable, GetParam().coins > 0);
  EXPECT_TRUE(popup->objPlusCapacity->activeSelf());
  EXPECT_TRUE(popup->txtPrice->gameObject()->activeSelf());
}

// Level 100 with no coins is not free and still names 100, since a hundredth level counts as its
// own next one. Level 150 rounds up to 200 and level 9 to 100.
INSTANTIATE_TEST_SUITE_P(Levels, PiggyNextFreeTest,
                         testing::Values(NextFreeCase{100, 0, "100"}, NextFreeCase{150, 20, "200"},
                                         NextFreeCase{9, 5, "100"}));

TEST_F(PiggyBankPopupTest, TheFillBarGrowsToTheRate) {
  auto* popup = OpenBank(20, 100, 0);
  ASSERT_NE(popup, nullptr);
  // The bar is animated, so it gets a second to arrive at 100 / 200 = 0.5.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(popup->imgProgress->fillAmount, 0.5f);
}

// The saved step runs from 1 to 5: opening the popup moves it to 2, two taps to 3 and 4, and
// closing to 5.
TEST_F(PiggyBankPopupTest, TheFirstVisitWalksThroughTheTutorialAndThenStartsALevel) {
  // Must be saved before the popup opens, because opening is what moves step 1 to 2.
  engine::PlayerPrefs::SetInt(PopupPiggyBank::kTutorialKey, 1);
  auto* popup = OpenBank(9, 3, 0);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupPiggyBank::kTutorialKey, 0), 2);
  EXPECT_EQ(popup->skinShown(), "filling");
  for (int expected : {3, 4}) {
    engine::Input::InjectTap({540, 960});
    Step(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupPiggyBank::kTutorialKey, 0), expected);
  }
  popup->btnClose->onClick.Invoke();
  // Time for the popup to close and for the level entry that follows to put up its own popup.
  StepSeconds(1.5);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupPiggyBank::kTutorialKey, 0), 5);
  EXPECT_FALSE(IsOpen("Popups/PopupPiggyBank"));
  // The level entry asks for the start-booster popup.
  EXPECT_TRUE(IsOpen("Popups/PopupSelectBooster")) << testing::PrintToString(scene()->currentName());
}

// A purchase pays the capacity whatever the bank holds. With 10 coins inside, level 1 pays 250 and
// becomes level 2; level 3 pays 350 and stays at 3, the highest level.
TEST_F(PiggyBankPopupTest, ABoughtBankPaysItsFullCapacityAndGrowsUpToLevelThree) {
  const std::pair<int, int> cases[] = {{1, 250}, {3, 350}};  // bank level, capacity
  for (const auto& [bankLevel, capacity] : cases) {
    // Reset on each pass, otherwise the first payment would carry over into the second sum.
    SetCoins(100);
    auto* popup = OpenBank(20, 10, bankLevel);
    ASSERT_NE(popup, nullptr);
    store->SetNextOutcome(Outcome::Ok);
    popup->btnOpen->onClick.Invoke();
    Step(5);
    EXPECT_EQ(Coins(), 100 + capacity) << bankLevel;
    EXPECT_EQ(Bank().PiggyLevel(), std::min(bankLevel + 1, 3));
    EXPECT_EQ(Bank().PiggyCoin(), 0);
    // The reward summary opens above the bank popup, so it is closed first below, and both must be
    // gone before the next pass opens a new bank.
    auto* summary = Top<PopupVipDetail>();
    ASSERT_NE(summary, nullptr);
    ASSERT_EQ(summary->data().size(), 1u);
    EXPECT_EQ(summary->data()[0].value, capacity);
    summary->Close();
    popup->Close();
    StepSeconds(1.5);
  }
}

// A cancel must leave nothing half done: the 40 coins and level 1 stay, the player gets a message,
// and the button can be pressed again.
TEST_F(PiggyBankPopupTest, ACancelledPurchaseLeavesTheBankAsItWas) {
  SetCoins(100);
  auto* popup = OpenBank(20, 40, 1);
  ASSERT_NE(popup, nullptr);
  store->SetNextOutcome(Outcome::Cancel);
  popup->btnOpen->onClick.Invoke();
  Step(5);
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Bank().PiggyCoin(), 40);
  EXPECT_EQ(Bank().PiggyLevel(), 1);
  EXPECT_TRUE(IsOpen("Popups/PopupMessage"));
  EXPECT_TRUE(popup->btnOpen->interactable);
}

TEST_F(PiggyBankPopupTest, ABankPaidWhileTheGameDiedIsCreditedOnceAtTheNextStart) {
  SetCoins(100);
  auto* popup = OpenBank(20, 40, 0);
  ASSERT_NE(popup, nullptr);
  // Paid while the game is in the background, and it dies there.
  AdsManager::applicationHasFocus = false;
  store->SetNextOutcome(Outcome::Ok);
  popup->btnOpen->onClick.Invoke();
  Step(5);
  // The store has finished, but the credit waits for the focus, so the coins have not moved yet.
  EXPECT_EQ(Coins(), 100);
  // No frame is stepped between regaining the focus and the kill, so the old run gets no chance to
  // credit the purchase itself.
  AdsManager::applicationHasFocus = true;
  Kill();
  Step(5);
  // The next start pays the full capacity of level 0, not the 40 coins held: 100 + 200 = 300. The
  // bank is emptied and raised to level 1 along with it.
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(Bank().PiggyLevel(), 1);
  EXPECT_EQ(Bank().PiggyCoin(), 0);
  // A further start must find nothing left to credit; a repeat would show as more coins or a
  // higher level.
  Kill();
  Step(5);
  EXPECT_EQ(Coins(), 300);
  EXPECT_EQ(Bank().PiggyLevel(), 1);
}

}  // namespace
