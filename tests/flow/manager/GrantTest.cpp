// Item grants through the game manager in the booted game: what the store holds, what the top bar
// shows while the icons fly, when the caller hears of it and what analytics is told.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "kit/time/LifeSystemTask.h"

namespace {

using flow_test::FlowFixture;

// Grants and spends items through SaveItems and follows four results that change at different
// times: the stored count, the count shown while icons fly, the caller's callback and the
// analytics events. The store changes within the call, while the shown count catches up as flights
// land. Stepping time between checks is what tells these moments apart, so the order of steps and
// checks matters.
class GrantTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot();
    analytics->Initialize();
  }
  std::string CoinLabel() { return scene()->txtCoin->text; }
};

TEST_F(GrantTest, CoinsAreStoredAtOnceAndTheFlightsOnlyAnimateTheShownCount) {
  const int before = user()->Item(ItemID::coin);
  int done = 0;
  // A refusal would add 100, so a final value of 1 proves exactly one call, with success.
  gm()->SaveItems(ItemID::coin, 25, "VideoAds", "MenuScene_Test", [&](bool ok) { done += ok ? 1 : 100; });
  // Stored at once: a restart now would keep the coins.
  EXPECT_EQ(user()->Item(ItemID::coin), before + 25);
  EXPECT_EQ(gm()->ShownCount(ItemID::coin), before);
  ASSERT_EQ(Events("earn_virtual_currency").size(), 1u);
  EXPECT_EQ(Param(Events("earn_virtual_currency")[0], "value"), "25");
  StepSeconds(5);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(CoinLabel(), std::to_string(before + 25));
  // Still one event after the icons have landed: the landings do not report the grant again.
  EXPECT_EQ(Events("earn_virtual_currency").size(), 1u);
}

TEST_F(GrantTest, TenCoinFlightsLandTwoByTwoThenSeven) {
  const int before = user()->Item(ItemID::coin);
  gm()->SaveItems(ItemID::coin, 25, "VideoAds", "MenuScene_Test", {});
  // Flight i leaves after 0.5 + 0.1 i s and flies 1 s: landings 0.1 s apart from 1.5 s on.
  StepSeconds(1.45);
  EXPECT_EQ(gm()->ShownCount(ItemID::coin), before);
  std::vector<int> seen;
  for (int landing = 0; landing < 10; ++landing) {
    // The samples fall at 1.55 s, 1.65 s and so on, midway between landings, so frame rounding
    // cannot move a landing across a check.
    StepSeconds(0.1);
    seen.push_back(gm()->ShownCount(ItemID::coin) - before);
  }
  // 25 coins over ten flights is 2 each, rounded down. Nine flights bring 18 and the last brings
  // the remaining 7.
  EXPECT_EQ(seen, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16, 18, 25}));
}

TEST_F(GrantTest, ThreeLivesLeaveAfterHalfASecondHalfASecondAndALittleMore) {
  // Starting from 1 leaves room for three more lives below the full 5, so the grant is not
  // refused.
  user()->SetItem(ItemID::life, 1);
  int done = 0;
  gm()->SaveItems(ItemID::life, 3, "BuyLife", "MenuScene_Test", [&](bool ok) { done += ok; });
  EXPECT_EQ(user()->Item(ItemID::life), 4);
  // Delays 0.5, 0.5, 0.58 and a 1 s flight.
  StepSeconds(1.45);
  EXPECT_EQ(gm()->ShownCount(ItemID::life), 1);
  StepSeconds(0.1);
  // At 1.55 s the two flights that left at 0.5 s have landed, 1 + 2 = 3. The third lands at 1.58
  // s, and only then does the callback run.
  EXPECT_EQ(gm()->ShownCount(ItemID::life), 3);
  EXPECT_EQ(done, 0);
  StepSeconds(0.08);
  EXPECT_EQ(gm()->ShownCount(ItemID::life), 4);
  EXPECT_EQ(done, 1);
  ASSERT_EQ(Events("itemsChange").size(), 1u);
  EXPECT_EQ(Param(Events("itemsChange")[0], "itemsType"), "ticket");
}

TEST_F(GrantTest, ASpendDropsTheCoinsAtOnceAndReportsWhatTheyPaidFor) {
  const int before = user()->Item(ItemID::coin);
  bool told = false;
  gm()->SaveItems(
      ItemID::coin, -120, "BuyLife", "MenuScene_PopupLifeMenu_Btn_Buy", [&](bool ok) { told = ok; }, true,
      ItemID::life);
  // No frame is stepped before this check: a spend has no flight to wait for and answers within
  // the call.
  EXPECT_TRUE(told);
  EXPECT_EQ(user()->Item(ItemID::coin), before - 120);
  EXPECT_EQ(gm()->ShownCount(ItemID::coin), before - 120);
  auto spends = Events("spend_virtual_currency");
  ASSERT_EQ(spends.size(), 1u);
  EXPECT_EQ(Param(spends[0], "item_name"), "life");
  EXPECT_EQ(Param(spends[0], "value"), "-120");
}

TEST_F(GrantTest, LivesRefusedWhenFullAreReportedAsARefusal) {
  ASSERT_TRUE(user()->lifeSystem->IsFull());
  // An optional tells a callback that never ran from one that ran with false.
  std::optional<bool> told;
  gm()->SaveItems(ItemID::life, 1, "BuyLife", "MenuScene_Test", [&](bool ok) { told = ok; });
  ASSERT_TRUE(told.has_value());
  EXPECT_FALSE(*told);
  EXPECT_EQ(user()->Item(ItemID::life), 5);
  EXPECT_TRUE(analytics->reports().empty() || Events("itemsChange").empty());
  EXPECT_EQ(scene()->toast->txtToast->text, gm()->GetText("Message/Your_Lives_Are_Full"));
}

TEST_F(GrantTest, UnlimitedMinutesBecomeHoursAndMinutesWithoutAReport) {
  bool told = false;
  gm()->SaveItems(ItemID::UnlimitedLive, 90, "VideoAds", "MenuScene_Test", [&](bool ok) { told = ok; });
  EXPECT_TRUE(told);
  // 90 / 60 = 1.5 hours. The tolerance of 1e-4 h is 0.36 s, room for the clock moving on.
  EXPECT_NEAR(user()->lifeSystem->GetUnlimitedHours(), 1.5, 1e-4);
  EXPECT_TRUE(Events("itemsChange").empty());
}

TEST_F(GrantTest, AGrantCompletesWhenNoEffectCanBeMadeOrTheSceneGoes) {
  // With no effect to clone there is no flight to wait for, so the callback has to come within the
  // call itself.
  gm()->fxClampItem = nullptr;
  int done = 0;
  gm()->SaveItems(ItemID::BreakNChips, 2, "VideoAds", "MenuScene_Test", [&](bool ok) { done += ok; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(gm()->ShownCount(ItemID::BreakNChips), user()->Item(ItemID::BreakNChips));
  // A coin grant whose flights are cut short by a scene change still completes, once.
  const int before = user()->Item(ItemID::coin);
  gm()->SaveItems(ItemID::coin, 40, "VideoAds", "MenuScene_Test", [&](bool ok) { done += ok; });
  gm()->LoadScene("StartScene");
  StepSeconds(3);
  // One from the booster grant above plus one from the coins, so the cut-off grant answered once
  // and not once per flight.
  EXPECT_EQ(done, 2);
  EXPECT_EQ(user()->Item(ItemID::coin), before + 40);
  EXPECT_EQ(gm()->ShownCount(ItemID::coin), before + 40);
}

}  // namespace
