// The coin shop and the buy-one-booster popup opened in the menu as the player opens them, over
// the local test store: what each opening reveals, what a bought card credits (the gold packs'
// first-purchase bonus once), the free pack's gate, and boosters bought for coins (the coins held
// at the spend, the units in the same commit, the doubling popup).
#include <gtest/gtest.h>

#include <memory>

#include "economy/ads/AdsManager.h"
#include "economy/items/PopupVideoX2.h"
#include "economy/items/PopupVipDetail.h"
#include "economy/store/InAppManager.h"
#include "economy/store/PopupBuyItem.h"
#include "economy/store/PopupShop.h"
#include "engine/Device.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalBilling.h"
#include "flow/FlowFixture.h"
#include "flow/data/DataLoader.h"
#include "flow/popups/PopupMessage.h"
#include "kit/GameConfig.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/ShopProfile.h"
#include "rule/boosters/IBoosterEconomy.h"

namespace {

using engine::services::LocalBilling;

// Fixture for the shop and booster tests. SetUp swaps in a local store and ad network and brings
// up the menu; the tests then drive the popups through the scene or their handlers, step the
// frames, and read the result back from the profile, the popup list and the recorded events. The
// catalogue, the shop's opening mode and the forced connection state outlive a single test, so
// TearDown puts them back.
class ShopTest : public flow_test::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    // Both local services go in before Boot, so whatever the menu asks of billing or ads while it
    // starts already reaches them. The returned pointers let a test choose outcomes and count
    // purchases.
    store = UseLocal<engine::services::Billing, LocalBilling>();
    network = UseLocal<engine::services::AdNetwork, engine::services::LocalAdNetwork>();
    Boot("MenuScene");
    // The wait is capped at 600 steps, so a menu that never finishes its set-up fails on the
    // assertion instead of hanging the run.
    for (int i = 0; i < 600 && !scene()->isInit; ++i) Step();
    ASSERT_TRUE(scene()->isInit);
    // A full copy, because OpenBuy writes its own prices into the shared catalogue.
    savedCatalogue = DataLoader::itemData;
  }
  void TearDown() override {
    DataLoader::itemData = savedCatalogue;
    GameConfig::ShopOpen = EShopOpen::Default;
    engine::Device::ForceInternetReachable(std::nullopt);
    FlowFixture::TearDown();
  }
  void SetCoins(int coins) {
    user()->SetItem(ItemID::coin, coins);
    user()->Save();
  }
  void SetLevel(int level) {
    // The level is reached by recording a score for each level below it: SetLevel(4) writes levels
    // 1, 2 and 3, and SetLevel(1) writes nothing. It can therefore raise a player's level but not
    // lower it.
    for (int i = 1; i < level; ++i) user()->UpdateLevelStatistic(i, [](User::LevelStatistic& s) { s.bestScore = 100; });
  }
  // Steps past the reveal, and for the coin view past its scroll (0.5 s, then about 2 s).
  PopupShop* OpenShop(bool coins = false) {
    scene()->OnShowShop(coins);
    StepSeconds(coins ? 4 : 2);
    return Top<PopupShop>();
  }
  template <class T>
  T* Top() {
    auto open = scene()->currentPopups();
    // The last popup in the list is the one on top. Null means either that nothing is open or that
    // the top popup is of another type, so callers check the result before using it.
    return open.empty() ? nullptr : dynamic_cast<T*>(open.back());
  }
  template <class T>
  bool IsOpen() {
    // Searches the whole list, so it also finds a popup covered by another one, which Top would
    // miss.
    for (Popup* p : scene()->currentPopups())
      if (dynamic_cast<T*>(p)) return true;
    return false;
  }
  static bool Shown(const engine::Ref<Shop::ShopPack>& card) {
    // A missing reference counts as not shown. The hierarchy is asked, so a card that is active
    // itself but sits under a hidden parent is not shown either.
    return card.IsPresent() && card->gameObject()->activeInHierarchy();
  }
  // Gives one flag per card in list order, so comparing with an expected vector also checks how
  // many cards there are.
  static std::vector<bool> Shown(const std::vector<engine::Ref<Shop::ShopPack>>& cards) {
    std::vector<bool> out;
    for (const auto& c : cards) out.push_back(Shown(c));
    return out;
  }
  void CloseAll() {
    // Closes from the top down, with a second for each popup to go before the list is read again.
    // It gives up after five rounds, so a popup that refuses to close cannot loop forever.
    for (int i = 0; i < 5 && !scene()->currentPopups().empty(); ++i) {
      scene()->currentPopups().back()->Close();
      StepSeconds(1);
    }
  }
  // Rounds to the nearest minute, because the time left may already have run down a little: two
  // hours less one second is 119.98 minutes, which gives 120 here where truncation would give 119.
  int Unlimited() { return int(std::lround(user()->lifeSystem->GetUnlimitedHours() * 60.f)); }

  LocalBilling* store = nullptr;
  engine::services::LocalAdNetwork* network = nullptr;
  ItemData_Desc savedCatalogue;
};

TEST_F(ShopTest, TheTopBarCoinButtonOpensTheShopRevealingTheFirstCards) {
  ASSERT_TRUE(scene()->btnShowStore.IsPresent());
  // Clicks the button itself, where OpenShop calls the scene directly, so the link between the two
  // is covered as well.
  scene()->btnShowStore->onClick.Invoke();
  StepSeconds(2);
  PopupShop* shop = Top<PopupShop>();
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->revealDone());
  EXPECT_EQ(Shown(shop->generalPacks), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(Shown(shop->goldPacks), (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_EQ(Shown(shop->starterPacks), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(shop->objMoreOffer->activeSelf());
  // Store prices, the coins of the data, and the bonus only where the pack's first purchase is ahead.
  EXPECT_EQ(shop->goldPacks[1]->txtPrice->text, "US$14.99");
  EXPECT_EQ(shop->goldPacks[1]->txtGold->text, "1600");
  EXPECT_FALSE(shop->goldPacks[0]->objUnlimitedLive->activeSelf());
  EXPECT_TRUE(shop->goldPacks[1]->objUnlimitedLive->activeSelf());
  EXPECT_EQ(shop->goldPacks[1]->itemUnlimitedLive.txtValue->text, "2h");
  // No step follows, so the remaining cards must be active as soon as the call returns, without
  // waiting for a reveal.
  shop->OnMoreOffers();
  EXPECT_EQ(Shown(shop->generalPacks), (std::vector<bool>(5, true)));
  EXPECT_EQ(Shown(shop->goldPacks), (std::vector<bool>(6, true)));
  EXPECT_EQ(shop->generalPacks[1]->itemUis[2].txtValue->text, "x2");
  // General pack 0 holds two items: its other slots stay empty.
  EXPECT_TRUE(shop->generalPacks[0]->itemUis[1].imgItem->gameObject()->activeSelf());
  EXPECT_FALSE(shop->generalPacks[0]->itemUis[2].imgItem->gameObject()->activeSelf());
}

TEST_F(ShopTest, TheCoinViewShowsEverythingAndScrollsToTheCoinsOnlyForThatOpening) {
  PopupShop* shop = OpenShop(true);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Shown(shop->goldPacks), (std::vector<bool>(6, true)));
  EXPECT_EQ(shop->scrollRect->verticalNormalizedPosition(), 0.f);
  // Position 0 proves a scroll only if the content is taller than its view, hence the check that
  // there is something to scroll.
  EXPECT_GT(shop->scrollRect->ScrollableHeight(), 0.f);
  CloseAll();
  // Closing resets the mode. Without that, the plain opening below would again show every card at
  // the bottom position instead of the first cards at the top.
  EXPECT_EQ(GameConfig::ShopOpen, EShopOpen::Default);
  shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->scrollRect->verticalNormalizedPosition(), 1.f);
  EXPECT_EQ(Shown(shop->goldPacks), (std::vector<bool>{true, true, true, false, false, false}));
}

TEST_F(ShopTest, GoldPackOnesBonusComesWithItsFirstPurchaseOnly) {
  SetCoins(100);
  PopupShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  shop->OnBuy(shop->goldPacks[1].get());
  StepSeconds(1);
  // 100 held + 1600 from the pack = 1700, and the bonus of two hours shows as 120 minutes.
  EXPECT_EQ(user()->Item(ItemID::coin), 1700);
  EXPECT_EQ(Unlimited(), 120);
  PopupVipDetail* received = Top<PopupVipDetail>();
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->data().size(), 2u);
  EXPECT_EQ(received->txtNote->text, gm()->GetTextLocalization("Message/PurchaseSuccessed"));
  // The shop is still the same open popup, so the card has to drop its bonus badge on the purchase
  // itself, not at the next opening.
  EXPECT_FALSE(shop->goldPacks[1]->objUnlimitedLive->activeSelf());
  // The waiting overlay may be absent or merely hidden; either way nothing is left blocking the
  // screen.
  EXPECT_FALSE(scene()->objWaiting.IsPresent() && scene()->objWaiting->activeSelf());
  ASSERT_EQ(Events("iapPurchased").size(), 1u);
  EXPECT_EQ(Param(Events("iapPurchased")[0], "item_name"), "iappack1499");
  EXPECT_EQ(Param(Events("iapPurchased")[0], "item_category"), "GoldPack");
  received->Close();
  StepSeconds(1);
  shop->OnBuy(shop->goldPacks[1].get());
  StepSeconds(1);
  // The second purchase adds the coins alone: 1700 + 1600 = 3300, while the unlimited time stays
  // at 120 and does not grow to 240.
  EXPECT_EQ(user()->Item(ItemID::coin), 3300);
  EXPECT_EQ(Unlimited(), 120);
  EXPECT_TRUE(ProfileManager::shopProfile->GetFirstBuyGoldPack(1));
}

TEST_F(ShopTest, AFailedPurchaseCreditsNothingAndSaysSo) {
  SetCoins(100);
  PopupShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  // The outcome has to be set before OnBuy, since the purchase picks it up.
  store->SetNextOutcome(LocalBilling::Outcome::Cancel);
  shop->OnBuy(shop->generalPacks[0].get());
  StepSeconds(1);
  EXPECT_EQ(user()->Item(ItemID::coin), 100);
  PopupMessage* message = Top<PopupMessage>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->txtNote->text, gm()->GetTextLocalization("Message/Purchase_Failed"));
  EXPECT_FALSE(scene()->objWaiting.IsPresent() && scene()->objWaiting->activeSelf());
}

TEST_F(ShopTest, WithoutAConnectionAStoreThatNeedsOneIsNotAsked) {
  store->needsNetwork = true;
  engine::Device::ForceInternetReachable(false);
  PopupShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  shop->OnBuy(shop->generalPacks[0].get());
  StepSeconds(1);
  // A count of zero shows that the purchase was stopped before it reached the store, which is why
  // the message is the network one and not the one for a failed purchase.
  EXPECT_EQ(store->purchasesStarted, 0);
  PopupMessage* message = Top<PopupMessage>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->txtNote->text,
            gm()->GetTextLocalization("Message/Please_Check_Your_Network_Connection_And_Try_Again"));
}

// Two quick clicks on a card make one purchase, whether the second comes in the same frame, while
// the connection is checked or while the store's dialog is up.
TEST_F(ShopTest, TwoQuickClicksOnAGoldPackMakeOnePurchase) {
  struct Case {
    const char* name;
    bool needsNetwork;
    bool windowed;
  };
  // The four cases combine the two things that can delay a purchase, the connection check and the
  // store's dialog, so an extra click is tried against each alone, both and neither.
  for (const Case& c : {Case{"instant store", false, false}, Case{"store needing the network", true, false},
                        Case{"store with its dialog", false, true}, Case{"both", true, true}}) {
    SCOPED_TRACE(c.name);
    SetCoins(100);
    store->needsNetwork = c.needsNetwork;
    store->SetWindowed(c.windowed);
    engine::Device::ForceInternetReachable(true);
    // The store's counter keeps running across the cases, so each one measures the difference from
    // its own start.
    const int started = store->purchasesStarted;
    const int coinsOfPack = 1600;
    PopupShop* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    // No step lies between these two calls, so both clicks fall in the same frame.
    shop->OnBuy(shop->goldPacks[1].get());
    shop->OnBuy(shop->goldPacks[1].get());
    if (c.windowed) {
      // Half a second lets the connection check pass and the dialog appear. One more click then
      // comes while the dialog is up, and another after it is accepted but before the next step.
      StepSeconds(0.5f);
      EXPECT_TRUE(store->dialogShowing());
      shop->OnBuy(shop->goldPacks[1].get());
      store->Buy();
      shop->OnBuy(shop->goldPacks[1].get());
    }
    StepSeconds(1);
    EXPECT_EQ(store->purchasesStarted - started, 1);
    EXPECT_EQ(user()->Item(ItemID::coin), 100 + coinsOfPack) << "one pack credited";
    EXPECT_EQ(Top<PopupMessage>(), nullptr) << "no purchase refused";
    // All four cases share one fixture, and TearDown runs only after the last, so the popups and
    // store settings are undone here by hand.
    CloseAll();
    store->SetWindowed(false);
    store->needsNetwork = false;
  }
}

struct FreePackCase {
  const char* name;
  int level;
  bool flag;
  bool shown;
};

// Adds the case parameter to the shop fixture, so each case boots its own menu and starts from a
// fresh SetUp.
class FreePackTest : public ShopTest, public testing::WithParamInterface<FreePackCase> {};

TEST_P(FreePackTest, TheFreePackNeedsItsUnlockLevelAndTheDaysFlag) {
  SetLevel(GetParam().level);
  ProfileManager::shopProfile->SetFreePack(GetParam().flag);
  PopupShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->objFreePack->activeSelf(), GetParam().shown);
  // Showing all the packs must not bring the free pack past its gate, so the same answer is
  // expected again.
  shop->ShowAllPack();
  EXPECT_EQ(shop->objFreePack->activeSelf(), GetParam().shown);
}

// Levels 3 and 4 with the flag set lie on either side of the unlock; the last case keeps level 4
// and drops the flag, so each condition is seen to hide the pack by itself. The names become part
// of the test names, where googletest does not accept spaces.
INSTANTIATE_TEST_SUITE_P(Gate, FreePackTest,
                         testing::Values(FreePackCase{"belowTheUnlock", 3, true, false},
                                         FreePackCase{"atTheUnlock", 4, true, true},
                                         FreePackCase{"takenToday", 4, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, AWatchedFreePackGivesTwentyCoinsAndABoosterOnceADay) {
  SetLevel(6);
  SetCoins(0);
  ProfileManager::shopProfile->SetFreePack(true);
  PopupShop* shop = OpenShop();
  ASSERT_NE(shop, nullptr);
  int boosters = 0;
  // The test does not fix which booster is given, so it compares the total over all unlocked
  // items, which must grow by exactly one.
  for (ItemID id : gm()->GetListItemUnlocked()) boosters += user()->Item(id);
  shop->OnFreeCoin();
  StepSeconds(1);
  EXPECT_EQ(user()->Item(ItemID::coin), 20);
  int after = 0;
  for (ItemID id : gm()->GetListItemUnlocked()) after += user()->Item(id);
  EXPECT_EQ(after, boosters + 1);
  EXPECT_FALSE(ProfileManager::shopProfile->FreePack());
  EXPECT_FALSE(shop->objFreePack->activeSelf());
  // A video that is not watched gives nothing.
  ProfileManager::shopProfile->SetFreePack(true);
  // The flag has just been set again, so the closed video is the only reason left for giving
  // nothing. The flag must then survive, leaving the pack available for another try.
  network->SetNextOutcome(engine::services::LocalAdNetwork::Outcome::Closed);
  shop->OnFreeCoin();
  StepSeconds(1);
  EXPECT_EQ(user()->Item(ItemID::coin), 20);
  EXPECT_TRUE(ProfileManager::shopProfile->FreePack());
}

// ---- buying one booster for coins ----

class BuyItemTest : public ShopTest {
 protected:
  PopupBuyItem* OpenBuy(ItemID item, int pricePerUnit) {
    // The price has to be in the catalogue before the popup opens. Three units are asked for, so a
    // unit price of 100 makes the popup cost 300.
    DataLoader::itemData.item[size_t(item)].value_buy = pricePerUnit;
    IBoosterEconomy::Get().PopupBuyItem(item, true, 3, [] {});
    Step(3);
    return Top<PopupBuyItem>();
  }
};

TEST_F(BuyItemTest, TheVideoIsOfferedUpToTenCoinsAUnit) {
  // The two prices lie on either side of the limit: 10 a unit totals 30 and offers the video, 11
  // totals 33 and does not. The buy button sits at a different height in each case.
  for (int price : {10, 11}) {
    SCOPED_TRACE(price);
    PopupBuyItem* buy = OpenBuy(ItemID::BreakNChips, price);
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->txtGold->text, std::to_string(3 * price));
    EXPECT_EQ(buy->btnWatchVideo->gameObject()->activeSelf(), price <= 10);
    EXPECT_EQ(buy->tfBuyButton->anchoredPosition.y, price <= 10 ? -311.f : -252.f);
    CloseAll();
  }
}

TEST_F(BuyItemTest, ExactlyThePriceBuysTheUnitsInTheSameSaveAsTheSpend) {
  // Three units at 100 cost exactly 300, the boundary where the coins just suffice and nothing is
  // left over.
  SetCoins(300);
  const int before = user()->Item(ItemID::BreakNChips);
  PopupBuyItem* buy = OpenBuy(ItemID::BreakNChips, 100);
  ASSERT_NE(buy, nullptr);
  // No step runs between the purchase and Kill, so units granted a frame later, or saved
  // separately, would be missing afterwards.
  buy->OnBuyCoin();
  // The game dies right after the spend: the units were saved with it.
  Kill();
  EXPECT_EQ(user()->Item(ItemID::coin), 0);
  EXPECT_EQ(user()->Item(ItemID::BreakNChips), before + 3);
}

TEST_F(BuyItemTest, TheDoublingPopupAddsTheSecondShareOnlyForAWatchedVideo) {
  analytics->Initialize();
  SetCoins(300);
  const int before = user()->Item(ItemID::BreakNChips);
  PopupBuyItem* buy = OpenBuy(ItemID::BreakNChips, 100);
  ASSERT_NE(buy, nullptr);
  buy->OnBuyCoin();
  Step(3);
  PopupVideoX2* x2 = Top<PopupVideoX2>();
  ASSERT_NE(x2, nullptr);
  // The first three units are already held before the player decides about doubling, so declining
  // or quitting cannot lose them.
  EXPECT_EQ(user()->Item(ItemID::BreakNChips), before + 3);
  x2->OnX2();
  Step(5);
  EXPECT_TRUE(x2->doubled());
  EXPECT_EQ(user()->Item(ItemID::BreakNChips), before + 6);
  // Collecting only closes the popups: the count stays at six more than before, not nine.
  x2->OnCollect();
  StepSeconds(2);
  EXPECT_EQ(user()->Item(ItemID::BreakNChips), before + 6);
  EXPECT_EQ(user()->Item(ItemID::coin), 0);
  EXPECT_FALSE(IsOpen<PopupBuyItem>());
  EXPECT_FALSE(IsOpen<PopupVideoX2>());
  // Reported as the spend of the booster's price and two grants of the reward popup.
  const auto spent = Events("spend_virtual_currency");
  ASSERT_EQ(spent.size(), 1u);
  EXPECT_EQ(Param(spent[0], "action"), "<none>");  // the catalogue's currency events carry no action
  EXPECT_EQ(Param(spent[0], "location"), "MenuScenePopupBuyItem");
  EXPECT_EQ(Param(spent[0], "item_name"), "BreakNChips");
  EXPECT_EQ(Param(spent[0], "value"), "-300");
  const auto granted = Events("itemsChange");
  // The doubling is reported as a second grant of 3, not as one grant of 6, while the coins appear
  // in a single spend of 3 x 100.
  ASSERT_EQ(granted.size(), 2u);
  for (const auto& g : granted) {
    EXPECT_EQ(Param(g, "action"), "PopupBuyItem");
    EXPECT_EQ(Param(g, "location"), "MenuSceneBuyItemBreakNChips");
    EXPECT_EQ(Param(g, "value"), "3");
  }
}

TEST_F(BuyItemTest, CoinsSpentSinceTheOpeningAreCountedAndShortCoinsOpenTheCoinShop) {
  SetCoins(500);
  const int before = user()->Item(ItemID::BreakNChips);
  PopupBuyItem* buy = OpenBuy(ItemID::BreakNChips, 100);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(buy->gold_current.Value(), 500);
  // One coin short of the 300 needed, while the popup still holds the 500 it read at opening. A
  // purchase judged by that older value would wrongly go through.
  SetCoins(299);  // spent elsewhere while the popup was open
  buy->OnBuyCoin();
  StepSeconds(2);
  EXPECT_EQ(user()->Item(ItemID::coin), 299);
  EXPECT_EQ(user()->Item(ItemID::BreakNChips), before);
  EXPECT_TRUE(IsOpen<PopupShop>());
  EXPECT_FALSE(IsOpen<PopupBuyItem>());
  EXPECT_FALSE(IsOpen<PopupVideoX2>());
}

TEST_F(BuyItemTest, AWatchedVideoGivesOneUnitAndAMissedOneLeavesThePopupOpen) {
  const int before = user()->Item(ItemID::BreakNChips);
  PopupBuyItem* buy = OpenBuy(ItemID::BreakNChips, 10);
  ASSERT_NE(buy, nullptr);
  network->SetNextOutcome(engine::services::LocalAdNetwork::Outcome::Closed);
  buy->OnWatchVideo();
  Step(5);
  EXPECT_EQ(user()->Item(ItemID::BreakNChips), before);
  EXPECT_TRUE(IsOpen<PopupBuyItem>());
  // After the missed video the popup has to be usable again, with its buy button enabled, since
  // the next lines try once more on the same popup.
  EXPECT_FALSE(buy->isPopupGameWin);
  EXPECT_TRUE(buy->btnBuy->interactable);
  buy->OnWatchVideo();
  StepSeconds(3);
  // The video gives a single unit, not the three that coins would buy, and this time the popup
  // closes.
  EXPECT_EQ(user()->Item(ItemID::BreakNChips), before + 1);
  EXPECT_FALSE(IsOpen<PopupBuyItem>());
}

}  // namespace
