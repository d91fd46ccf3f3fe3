// The reward-claim popup in the menu: the list of a bundle, the doubling offer, the credit of the
// bundle on Collect, Close or the back key (lives to the inbox's counters, never to the life
// count), stored before the popup closes, and a popup opened without a reward.
#include <gtest/gtest.h>

#include "economy/items/PopupVideoX2.h"
#include "economy/items/RowCellViewRewardDetail.h"
#include "economy/offers/OffersFixture.h"
#include "engine/Input.h"
#include "engine/services/LocalAdNetwork.h"
#include "kit/profile/InboxProfile.h"

namespace {

using offers_test::OffersFixture;

class RewardPopupTest : public OffersFixture {
 protected:
  void SetUp() override {
    OffersFixture::SetUp();
    ads = dynamic_cast<engine::services::LocalAdNetwork*>(&engine::services::AdNetwork::Get());
    ASSERT_NE(ads, nullptr);
  }
  // Opens the popup as every caller does: the record, the texts, where lives go.
  PopupVideoX2* OpenReward(const ItemData& bundle, LIVE_EARN_WHERE where = LIVE_EARN_WHERE::DAILYGIFT) {
    PopupVideoX2* shown = nullptr;
    scene()->OpenPopup<PopupVideoX2>([&](PopupVideoX2* p) {
      p->OnShow(bundle, true);
      p->OnSetEvetFirebase("StarChest", "PopupStarChest");
      p->OnSetLiveFromWhere(where);
      shown = p;
    });
    Step(3);
    return shown;
  }
  int Lives() { return user()->Item(ItemID::life); }
  int InboxLives(InboxLifeSource source) { return ProfileManager::inboxProfile->Lives(source); }
  static ItemData Bundle() {
    ItemData d;
    d.Add(ItemID::coin, 10);
    d.Add(ItemID::BreakNChips, 0);
    d.Add(ItemID::life, 2);
    d.Add(ItemID::BreakSquareBooster, 3);
    return d;
  }
  engine::services::LocalAdNetwork* ads = nullptr;
};

TEST_F(RewardPopupTest, AWatchedVideoDoublesEveryAmountOfThePopupsOwnCopy) {
  const ItemData caller = Bundle();
  const int coins = Coins(), gloves = user()->Item(ItemID::BreakSquareBooster), lives = Lives();
  engine::Transform* target = scene()->tfClampAll.get();
  PopupVideoX2* popup = OpenReward(caller, LIVE_EARN_WHERE::CHEST);
  ASSERT_NE(popup, nullptr);
  // The zero amount is not listed; the offer shows first.
  ASSERT_EQ(popup->data().size(), 3u);
  EXPECT_TRUE(popup->btnVideoX2->gameObject()->activeSelf());
  EXPECT_FALSE(popup->btnCollect()->gameObject()->activeSelf());
  popup->btnVideoX2->onClick.Invoke();
  StepSeconds(1);
  ASSERT_TRUE(popup->doubled());
  EXPECT_EQ(popup->itemData()->ValueItems, (std::vector<std::int32_t>{20, 0, 4, 6}));
  EXPECT_EQ(caller.ValueItems, (std::vector<std::int32_t>{10, 0, 2, 3}));  // the caller's record is its own
  EXPECT_FALSE(popup->btnVideoX2->gameObject()->activeSelf());
  EXPECT_TRUE(popup->btnCollect()->gameObject()->activeSelf());
  auto* cell = popup->scroller->ActiveCell(0)->GetComponent<CellViewRewardDetail>()->rowCellViews[0].get();
  EXPECT_EQ(cell->txtValue->text, "x20");

  analytics->Initialize();
  popup->btnCollect()->onClick.Invoke();
  StepSeconds(3);
  EXPECT_EQ(Coins(), coins + 20);
  EXPECT_EQ(user()->Item(ItemID::BreakSquareBooster), gloves + 6);
  EXPECT_EQ(Lives(), lives);  // lives wait in the inbox
  EXPECT_EQ(InboxLives(InboxLifeSource::StarChest), 4);
  EXPECT_EQ(InboxLives(InboxLifeSource::DailyGift), 0);
  EXPECT_EQ(Top<PopupVideoX2>(), nullptr);
  EXPECT_EQ(scene()->tfClampAll.get(), target);  // the scene's own target, not the gone Collect button
  // The zero amount was passed on all the same.
  bool zeroReported = false;
  for (const auto& e : Events("itemsChange"))
    if (Param(e, "itemsID") == "BreakNChips") zeroReported = Param(e, "value") == "0";
  EXPECT_TRUE(zeroReported);
  EXPECT_TRUE(Pressed("Btn_Collect"));
}

TEST_F(RewardPopupTest, AMissedVideoLeavesTheAmountsAndTheOffer) {
  PopupVideoX2* popup = OpenReward(Bundle());
  ASSERT_NE(popup, nullptr);
  ads->SetNextOutcome(engine::services::LocalAdNetwork::Outcome::Closed);
  popup->OnX2();
  StepSeconds(1);
  EXPECT_FALSE(popup->doubled());
  EXPECT_EQ(popup->itemData()->ValueItems, (std::vector<std::int32_t>{10, 0, 2, 3}));
  EXPECT_TRUE(popup->btnVideoX2->gameObject()->activeSelf());
  EXPECT_TRUE(popup->btnVideoX2->interactable);
  EXPECT_EQ(scene()->toast->txtToast->text, Text("Message/Video_Reward_Not_Ready"));
}

// Close and the back key hand the bundle over as Collect does; daily-gift lives join their own
// counter, and while the bundle is credited the back key does nothing more.
TEST_F(RewardPopupTest, CloseAndTheBackKeyCreditTheBundleToo) {
  for (bool backKey : {false, true}) {
    SCOPED_TRACE(backKey);
    const int coins = Coins();
    const int before = InboxLives(InboxLifeSource::DailyGift);
    ItemData bundle;  // every entry flies: none completes at once
    bundle.Add(ItemID::coin, 10);
    bundle.Add(ItemID::life, 2);
    PopupVideoX2* popup = OpenReward(bundle);
    ASSERT_NE(popup, nullptr);
    if (backKey) {
      engine::Input::InjectKey(engine::Key::Escape);
      for (int i = 0; i < 30 && !popup->crediting(); ++i) Step();
      ASSERT_TRUE(popup->crediting());
      EXPECT_TRUE(popup->closing());  // credited in one go; the back key again closes nothing more
      engine::Input::InjectKey(engine::Key::Escape);
    } else {
      popup->btnClose->onClick.Invoke();
    }
    StepSeconds(3);
    EXPECT_EQ(Coins(), coins + 10);
    EXPECT_EQ(InboxLives(InboxLifeSource::DailyGift), before + 2);
    EXPECT_EQ(Top<PopupVideoX2>(), nullptr);
    EXPECT_FALSE(scene()->currentPopups().size() > 0);
  }
}

TEST_F(RewardPopupTest, EveryCreditIsStoredWhenCollectIsPressed) {
  const int coins = Coins(), gloves = user()->Item(ItemID::BreakSquareBooster);
  PopupVideoX2* popup = OpenReward(Bundle(), LIVE_EARN_WHERE::CHEST);
  ASSERT_NE(popup, nullptr);
  popup->OnCollect();
  Kill();  // the process dies while the icons fly
  EXPECT_EQ(Coins(), coins + 10);
  EXPECT_EQ(user()->Item(ItemID::BreakSquareBooster), gloves + 3);
  EXPECT_EQ(InboxLives(InboxLifeSource::StarChest), 2);
}

TEST_F(RewardPopupTest, APopupWithoutARewardSaysSoAndClosesWithNothingCredited) {
  const int coins = Coins();
  scene()->OpenPopup<PopupVideoX2>();
  StepSeconds(2);
  EXPECT_EQ(Top<PopupVideoX2>(), nullptr);
  EXPECT_EQ(scene()->toast->txtToast->text, Text("Message/Reward_Not_Found"));
  EXPECT_EQ(Coins(), coins);
}

TEST_F(RewardPopupTest, FiveEntriesMakeThreeRowsAndTheLastSecondCellIsEmpty) {
  ItemData five;
  for (ItemID id : {ItemID::coin, ItemID::BreakNChips, ItemID::BreakSquareBooster, ItemID::RocketStartBooster,
                    ItemID::UnlimitedLive})
    five.Add(id, 60);
  PopupVideoX2* popup = OpenReward(five);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->GetNumberOfCells(*popup->scroller), 3);
  auto* last = popup->scroller->ActiveCell(2)->GetComponent<CellViewRewardDetail>();
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->rowCellViews[0]->container->activeSelf());
  EXPECT_FALSE(last->rowCellViews[1]->container->activeSelf());
  EXPECT_EQ(last->rowCellViews[0]->txtValue->text, "1:00:00");
}

TEST(RewardCellTextTest, MinutesOfUnlimitedLivesShowAsHoursMinutesAndSeconds) {
  struct Case {
    ItemID item;
    int value;
    const char* text;
  };
  for (const Case& c : {Case{ItemID::UnlimitedLive, 90, "1:30:00"}, Case{ItemID::UnlimitedLive, 65, "1:05:00"},
                        Case{ItemID::UnlimitedLive, 5, "0:05:00"}, Case{ItemID::UnlimitedLive, 59, "0:59:00"},
                        Case{ItemID::coin, 0, "x0"}, Case{ItemID::BreakSquareBooster, 12, "x12"}})
    EXPECT_EQ(RowCellViewRewardDetail::ValueText(c.item, c.value), c.text) << c.value;
}

}  // namespace
