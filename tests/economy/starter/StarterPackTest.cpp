// The starter-pack offers in the real game: the order the remote setting picks, the unlock level,
// the three-day countdown kept across restarts, the next offer when one ends, and the popup and
// the menu's lock.
#include <gtest/gtest.h>

#include "economy/offers/OffersFixture.h"
#include "economy/starter/PopupStarterPack.h"
#include "economy/starter/StarterPackManager.h"
#include "engine/services/LocalRemoteConfig.h"
#include "kit/profile/UserProfile.h"

namespace {

using offers_test::OffersFixture;

// Reads the offers through the manager and the saved profile. The helpers look up the running
// schedule on each call, so a test can ask again after a restart or after an offer has ended.
class StarterPackTest : public OffersFixture {
 protected:
  StarterPackManager& Manager() { return StarterPackManager::Instance(); }
  StarterPackProfile& Pack(int id) { return ProfileManager::userProfile->Starters[size_t(id)]; }
  // Call this before the restart that starts the offers, as the order is settled by then.
  void UseOrder(const std::string& value) {
    auto* remote = UseLocal<engine::services::RemoteConfig, engine::services::LocalRemoteConfig>();
    remote->SetActiveValue("show_starter_pack", value);
  }
  // The player reaches the unlock level and comes back to the menu: the offers start.
  void ReachUnlockAndRestart(TimeSpan away = {}) {
    // The level is set before the restart because the offers begin at a start of the game. The
    // time away passes while the game is closed.
    SetLevel(DataLoader::LevelUnlock("StarterPack"));
    Restart(away);
    WaitForMenu();
  }
  std::string Left() {
    StarterPack1Schedule* s = Manager().GetStarterPack();
    return s ? s->strTimeReset : "none";
  }
  // Gives -1 when no offer runs, because 0 is a real pack id.
  int Running() {
    StarterPack1Schedule* s = Manager().GetStarterPack();
    return s ? s->ID : -1;
  }
};

struct OrderCase {
  const char* remote;
  std::vector<int> order;
};

class StarterOrderTest : public StarterPackTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(StarterOrderTest, TheRemoteSettingPicksTheOrder) {
  UseOrder(GetParam().remote);
  ReachUnlockAndRestart();
  EXPECT_EQ(Manager().packs, GetParam().order);
  EXPECT_EQ(Running(), GetParam().order[0]);
}

// "1" and "2" put that pack first and keep the others in ascending order. "0" and "5" both give 0,
// 1, 2.
INSTANTIATE_TEST_SUITE_P(Orders, StarterOrderTest,
                         testing::Values(OrderCase{"5", {0, 1, 2}}, OrderCase{"1", {1, 0, 2}},
                                         OrderCase{"2", {2, 0, 1}}, OrderCase{"0", {0, 1, 2}}));

TEST_F(StarterPackTest, BelowTheUnlockLevelNoOfferRunsAndTheMenuLockHides) {
  EXPECT_FALSE(Manager().isInit);
  EXPECT_EQ(Manager().GetStarterPack(), nullptr);
  EXPECT_FALSE(StarterPackManager::AnyReadyToShow());
  // The lookup also finds inactive objects, so a hidden button can be told apart from a missing
  // one.
  auto* button = FindAny("BtnStarterPack");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(StarterPackTest, TheCountdownShowsWholeHoursAndResumesOrStartsAfresh) {
  const DateTime now = DateTime::FromDate(2026, 6, 1, 10, 0, 0);
  // The schedules are driven by hand with fixed times. All three use pack 0, so the end stored by
  // one is what the next one finds: created on 1 June at 10:00, it ends on 4 June at 10:00.
  StarterPack1Schedule first(0, &Manager());
  first.Create(now);
  EXPECT_EQ(first.strTimeReset, "72:00:00");
  first.OnUpdate(now + TimeSpan::FromSeconds(1));
  EXPECT_EQ(first.strTimeReset, "71:59:59");
  // Reopened one hour before the end: the stored end holds.
  StarterPack1Schedule resumed(0, &Manager());
  resumed.Create(now + TimeSpan::FromHours(71));
  EXPECT_EQ(resumed.strTimeReset, "01:00:00");
  // Reopened after the end, the game not having run: a fresh three days.
  StarterPack1Schedule late(0, &Manager());
  late.Create(now + TimeSpan::FromHours(73));
  EXPECT_EQ(late.strTimeReset, "72:00:00");
  // The fresh end counts from the reopening, not from the old end: 73 hours plus three days of
  // 86400 seconds, which is 259200.
  EXPECT_EQ(late.TimeReset(), StarterPack1Schedule::Seconds(now + TimeSpan::FromHours(73)) + 259200);
}

TEST_F(StarterPackTest, TheRunningOfferKeepsItsEndAcrossRestarts) {
  ReachUnlockAndRestart();
  ASSERT_EQ(Running(), 0);
  // Just over a second, so that the text has left its starting value.
  StepSeconds(1.1);
  EXPECT_NE(Left(), "72:00:00");
  auto* button = FindAny("BtnStarterPack");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->activeSelf());
  // The end is compared rather than the text, since the text changes with every second that
  // passes.
  const std::int64_t end = Manager().starter_packs[0]->TimeReset();
  Restart(TimeSpan::FromHours(1));
  WaitForMenu();
  ASSERT_EQ(Running(), 0);
  EXPECT_EQ(Manager().starter_packs[0]->TimeReset(), end);
  // 73 hours away is longer than the 72 an offer lasts, so pack 0 starts again with a new end. The
  // margin of an hour in the check rules out the old end with a small drift.
  Restart(TimeSpan::FromHours(73));
  WaitForMenu();
  ASSERT_EQ(Running(), 0);
  EXPECT_GT(Manager().starter_packs[0]->TimeReset(), end + 3600);
}

// The clock jumps while the game keeps running, so the change of offer happens in the frame
// updates and not at a start. Pack 0 is marked as ended and pack 1 gets its own full three days.
TEST_F(StarterPackTest, WhenPackZeroRunsOutPackOneStartsAtOnce) {
  ReachUnlockAndRestart();
  ASSERT_EQ(Running(), 0);
  deviceOffset = deviceOffset + TimeSpan::FromHours(72);
  Step(3);
  EXPECT_TRUE(Pack(0).isEndScheduleShow.Data());
  EXPECT_FALSE(Pack(0).isShow.Data());
  EXPECT_EQ(Running(), 1);
  EXPECT_EQ(Left(), "72:00:00");
}

// The order here is 2, 0, 1. Unlike pack 0, pack 2 hands over to nothing when it ends: no offer
// runs until the next start picks pack 0.
TEST_F(StarterPackTest, WithOrderTwoFirstThePackAfterTwoWaitsForTheNextStart) {
  UseOrder("2");
  ReachUnlockAndRestart();
  ASSERT_EQ(Running(), 2);
  deviceOffset = deviceOffset + TimeSpan::FromHours(72);
  Step(3);
  EXPECT_EQ(Running(), -1);
  Restart();
  WaitForMenu();
  EXPECT_EQ(Running(), 0);
}

TEST_F(StarterPackTest, ThePopupShowsTheRunningPackAndAFailedPurchaseKeepsIt) {
  ReachUnlockAndRestart();
  auto* popup = Open<PopupStarterPack>();
  ASSERT_NE(popup, nullptr);
  popup->OnShow(0);
  Step();
  const StarterPackData& data = DataLoader::StarterPacks[0];
  EXPECT_EQ(popup->txtTitle->text, Text(data.title));
  EXPECT_EQ(popup->txtPercentSale->text, data.sale_percent);
  EXPECT_EQ(popup->txtTimeLeft->text, Text("Feature/StarterPack/EndOn", Left()));
  // Pack 0 uses the second row: coins first, then its items.
  EXPECT_TRUE(popup->cards2[0]->gameObject()->activeSelf());
  EXPECT_EQ(popup->cards2[0]->txtValue->text, "x" + std::to_string(data.ValueItems[0]));
  EXPECT_FALSE(popup->cards[0]->gameObject()->activeSelf());
  // Taken just before the press, so any credit from the failed purchase would show.
  const int coins = Coins();
  store->SetNextOutcome(Outcome::Fail);
  popup->btnPurchase->onClick.Invoke();
  Step(5);
  EXPECT_EQ(Coins(), coins);
  EXPECT_FALSE(Pack(0).isPurchased.Data());
  EXPECT_TRUE(IsOpen("Popups/PopupMessage"));
}

// One purchase has several results to hold together: the coins go up once, the pack is marked as
// bought, listeners hear its id, the summary opens and pack 1 starts without a restart.
TEST_F(StarterPackTest, ABoughtPackIsCreditedOnceAndTheNextOfferStarts) {
  ReachUnlockAndRestart();
  const int coins = Coins();
  // Starts at -1 because the id expected later is 0, which could not be told from a listener that
  // was never called.
  int raised = -1;
  gm()->OnPurchaseStarterPack.Add([&](int id) { raised = id; });
  auto* popup = Open<PopupStarterPack>();
  ASSERT_NE(popup, nullptr);
  popup->OnShow(0);
  store->SetNextOutcome(Outcome::Ok);
  popup->btnPurchase->onClick.Invoke();
  popup->btnPurchase->onClick.Invoke();  // a second press while buying does nothing
  Step(5);
  EXPECT_EQ(Coins(), coins + DataLoader::StarterPacks[0].ValueItems[0]);
  EXPECT_TRUE(Pack(0).isPurchased.Data());
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(Running(), 1);
  EXPECT_TRUE(IsOpen("Popups/PopupVipDetail"));
  // Two presses, one confirmed purchase: the second press never became an order of its own.
  EXPECT_EQ(store->confirmed.size(), 1u);
  // A bought pack is not offered again after a restart, and cannot be bought twice.
  Restart();
  WaitForMenu();
  EXPECT_EQ(Running(), 1);
  EXPECT_FALSE(StarterPackManager::CanBuy(0));
}

}  // namespace
