// The store in the booted game over the local test store: prices, one outcome per request after
// the focus, the credit named by the caller given exactly once (also across a killed process),
// receipts checked before anything is credited, and the attribution report.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <memory>
#include <vector>

#include "economy/ads/AdsManager.h"
#include "economy/store/InAppManager.h"
#include "economy/store/PurchaseJournal.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAttribution.h"
#include "engine/services/LocalBilling.h"
#include "flow/FlowFixture.h"
#include "flow/popups/PopupMessage.h"
#include "flow/services/AdService.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"

namespace {

using engine::services::LocalBilling;
using Outcome = LocalBilling::Outcome;

class StoreTest : public flow_test::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    store = UseLocal<engine::services::Billing, LocalBilling>();
    tracker = UseLocal<engine::services::Attribution, engine::services::LocalAttribution>();
  }
  void TearDown() override {
    AdsManager::applicationHasFocus = true;
    InAppManager::ClearGrants();
    FlowFixture::TearDown();
  }
  void BootReady() {
    Boot();
    Step(2);
    ASSERT_TRUE(iap()->IsInitialized());
  }
  InAppManager* iap() { return InAppManager::Instance(); }
  int Coins() { return user()->Item(ItemID::coin); }
  static PurchaseCredit Coins(int amount) {
    PurchaseCredit c;
    c.items = {{ItemID::coin, amount}};
    c.location = "Test";
    return c;
  }
  // Buys and steps until the answer; the answers heard.
  std::vector<bool> Buy(const std::string& sku, const PurchaseCredit& credit, int frames = 5) {
    auto heard = std::make_shared<std::vector<bool>>();
    iap()->PurchaseProduct(sku, credit, [heard](bool ok) { heard->push_back(ok); });
    Step(frames);
    return *heard;
  }
  int Total() { return ProfileManager::userProfile->TotalIAPPurchased(); }
  // The note of the message popup on top, "" when the top popup is not one.
  std::string TopMessage() {
    const std::vector<Popup*> open = scene()->currentPopups();
    auto* m = open.empty() ? nullptr : dynamic_cast<PopupMessage*>(open.back());
    return m && m->txtNote.IsPresent() ? m->txtNote->text : "";
  }
  std::string Text(const std::string& key) { return gm()->GetTextLocalization(key); }

  LocalBilling* store = nullptr;
  engine::services::LocalAttribution* tracker = nullptr;
};

TEST_F(StoreTest, PricesAreTheFallbackUntilTheStoreIsReadyAndWithUnlockAll) {
  store->failInitialize = true;
  Boot();
  Step(2);
  ASSERT_FALSE(iap()->IsInitialized());
  EXPECT_EQ(iap()->GetPrice(EShopPack::iappiggypack1399), "$13.99");
  EXPECT_EQ(iap()->GetPrice(EShopPack::Pack_Count), "");
  Restart();
  Step(2);
  ASSERT_TRUE(iap()->IsInitialized());
  EXPECT_EQ(iap()->GetPrice(EShopPack::iappiggypack1399), "US$13.99");
  gm()->isUnlockAll = true;
  EXPECT_EQ(iap()->GetPrice(EShopPack::iappiggypack1399), "$13.99");
}

TEST_F(StoreTest, PackDataIsFoundByItsIdAndAnUnknownIdIsAnEmptyPack) {
  BootReady();
  const Shop::Pack gold = iap()->GetDataPack({EShopType::GoldPack, EShopPack::iappack1499});
  EXPECT_EQ(gold.name, "Shop/Pack/Gold1");
  ASSERT_FALSE(gold.packItems.empty());
  EXPECT_EQ(gold.packItems[0], (Shop::PackItem{ItemID::coin, 1600}));
  // The right product under the wrong kind is not that pack.
  const Shop::Pack none = iap()->GetDataPack({EShopType::GeneralPack, EShopPack::iappack1499});
  EXPECT_TRUE(none.name.empty());
  EXPECT_TRUE(none.packItems.empty());
}

TEST_F(StoreTest, ACompletedPurchaseIsCreditedOnceThenReportedTrue) {
  BootReady();
  const int coins = Coins();
  EXPECT_EQ(Buy("iappack1199", Coins(1200)), std::vector<bool>{true});
  EXPECT_EQ(Coins(), coins + 1200);
  EXPECT_EQ(Total(), 1);
  EXPECT_TRUE(ProfileManager::userProfile->isBuyIAP());
  EXPECT_TRUE(iap()->journal()->entries().empty());
  ASSERT_EQ(store->confirmed.size(), 1u);
  EXPECT_TRUE(store->pending().empty());
  // Written through before the answer: a restart finds the coins and nothing more.
  Kill();
  Step(5);
  EXPECT_EQ(Coins(), coins + 1200);
  EXPECT_EQ(Total(), 1);
}

struct FailCase {
  const char* name;
  Outcome outcome;
  bool toast;     // the store said it cannot sell it
  bool consumed;  // nothing stays pending with the store
};

class StoreFailTest : public StoreTest, public testing::WithParamInterface<FailCase> {};

TEST_P(StoreFailTest, TheCallerHearsFalseOnceAfterTheFocusAndNothingIsCredited) {
  BootReady();
  const int coins = Coins();
  const std::string failed = gm()->GetTextLocalization("Message/Purchase_Failed");
  store->SetNextOutcome(GetParam().outcome);
  AdsManager::applicationHasFocus = false;
  std::vector<bool> heard;
  iap()->PurchaseProduct("iappack1199", Coins(1200), [&](bool ok) { heard.push_back(ok); });
  Step(3);
  EXPECT_EQ(scene()->toast->txtToast->text == failed, GetParam().toast);
  Step(30);
  EXPECT_TRUE(heard.empty());
  AdsManager::applicationHasFocus = true;
  Step(2);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(Total(), 0);
  EXPECT_TRUE(iap()->journal()->entries().empty());
  EXPECT_EQ(store->pending().size(), GetParam().consumed ? 0u : 1u);
  EXPECT_TRUE(store->confirmed.empty());
  if (GetParam().outcome == Outcome::Forged) {
    ASSERT_EQ(tracker->events().size(), 1u);
    EXPECT_EQ(tracker->events()[0].values.at("af_valid"), "False");
  }
  // The next purchase is not decided by the earlier outcome.
  EXPECT_EQ(Buy("iappack1499", Coins(1600)), std::vector<bool>{true});
  EXPECT_EQ(Coins(), coins + 1600);
  EXPECT_EQ(heard.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, StoreFailTest,
                         testing::Values(FailCase{"cancel", Outcome::Cancel, false, true},
                                         FailCase{"fail", Outcome::Fail, false, true},
                                         FailCase{"unavailable", Outcome::Unavailable, true, true},
                                         // A receipt whose signature does not match is neither
                                         // credited nor consumed.
                                         FailCase{"forged", Outcome::Forged, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, OverlappingRequestsEachGetTheirOwnAnswer) {
  BootReady();
  std::vector<std::string> heard;
  store->SetNextOutcome(Outcome::Cancel);
  iap()->PurchaseProduct("iappack1199", Coins(1), [&](bool ok) { heard.push_back(ok ? "a true" : "a false"); });
  // A second purchase while the first is with the store is refused on its own.
  iap()->PurchaseProduct("iappack1499", Coins(2), [&](bool ok) { heard.push_back(ok ? "b true" : "b false"); });
  Step(5);
  EXPECT_EQ(heard, (std::vector<std::string>{"b false", "a false"}));
  EXPECT_EQ(store->purchasesStarted, 1);
}

TEST_F(StoreTest, NotReadyGivesTheToastAndAFalseAnswer) {
  store->failInitialize = true;
  Boot();
  Step(2);
  const int coins = Coins();
  EXPECT_EQ(Buy("iappack1199", Coins(1200)), std::vector<bool>{false});
  EXPECT_EQ(scene()->toast->txtToast->text, gm()->GetTextLocalization("Message/Purchase_Failed"));
  EXPECT_EQ(store->purchasesStarted, 0);
  EXPECT_EQ(Coins(), coins);
  // An id that is not one of the products is refused the same way.
  Restart();
  Step(2);
  EXPECT_EQ(Buy("iappack0001", Coins(1)), std::vector<bool>{false});
  EXPECT_EQ(store->purchasesStarted, 0);
}

TEST_F(StoreTest, TwoPurchasesRaiseTheTotalByTwoAndAreReportedToAttribution) {
  BootReady();
  gm()->IDPlayFab = "player-7";
  EXPECT_EQ(Buy("iappack1199", Coins(1)), std::vector<bool>{true});
  EXPECT_EQ(Buy("vipmember30day", Coins(1)), std::vector<bool>{true});
  EXPECT_EQ(Total(), 2);
  EXPECT_TRUE(ProfileManager::userProfile->isBuyIAP());
  ASSERT_EQ(tracker->events().size(), 2u);
  const auto& e = tracker->events()[1];
  EXPECT_EQ(e.name, "af_purchase");
  EXPECT_EQ(e.values.at("af_revenue"), "9.99");
  EXPECT_EQ(e.values.at("af_content_id"), "vipmember30day");
  EXPECT_EQ(e.values.at("af_currency"), "USD");
  EXPECT_EQ(e.values.at("af_quantity"), "1");
  EXPECT_EQ(e.values.at("af_transaction_id"), store->confirmed[1]);
  EXPECT_EQ(e.values.at("af_valid"), "True");
  EXPECT_EQ(e.values.at("af_user_id"), "player-7");
  EXPECT_TRUE(tracker->initialized());
  // The user property follows the total.
  bool reported = false;
  for (const auto& r : analytics->reports())
    if (r.kind == r.UserProperty && r.name == "totalIAPPurchased" && r.params[0].second == "2") reported = true;
  EXPECT_TRUE(reported);
}

TEST_F(StoreTest, AFailingAttributionClientDoesNotChangeTheOutcome) {
  BootReady();
  tracker->throwOnEvent = true;
  EXPECT_EQ(Buy("iappack1199", Coins(5)), std::vector<bool>{true});
  EXPECT_EQ(Total(), 1);
}

TEST_F(StoreTest, APurchaseKilledBeforeItsCreditIsCreditedOnceAtTheNextStart) {
  BootReady();
  const int coins = Coins();
  // The store completes the purchase while the game is in the background; it dies there.
  AdsManager::applicationHasFocus = false;
  int heard = 0;
  iap()->PurchaseProduct("iappack1199", Coins(1200), [&](bool) { ++heard; });
  Step(5);
  ASSERT_EQ(store->confirmed.size(), 1u);
  ASSERT_EQ(iap()->journal()->entries().size(), 1u);
  EXPECT_EQ(Coins(), coins);
  AdsManager::applicationHasFocus = true;
  Kill();
  Step(5);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(Coins(), coins + 1200);
  EXPECT_EQ(Total(), 1);
  EXPECT_TRUE(iap()->journal()->entries().empty());
  Kill();
  Step(5);
  EXPECT_EQ(Coins(), coins + 1200);
  EXPECT_EQ(Total(), 1);
}

TEST_F(StoreTest, AJournalThatDoesNotReadIsKeptAsideAndTheNextPurchaseDoesNotWriteOverIt) {
  BootReady();
  const std::string cut = R"({"entries": [{"id": 1, "state": "paid", "sku": "iappack1199")";
  StringProfileData(PurchaseJournal::kKey, "").setValue(cut);
  engine::PlayerPrefs::Save();
  Kill();  // the next start reads it
  Step(5);
  const int coins = Coins();
  bool paid = false;
  iap()->PurchaseProduct("iappack1199", Coins(1200), [&](bool ok) { paid = ok; });
  Step(5);
  EXPECT_TRUE(paid);
  EXPECT_EQ(Coins(), coins + 1200);
  EXPECT_EQ(StringProfileData(PurchaseJournal::kUnreadableKey, "").Data(), cut);
}

TEST_F(StoreTest, APurchaseTheStoreFinishesWhileTheGameIsGoneIsCreditedAtTheNextStart) {
  BootReady();
  const int coins = Coins();
  // Asked, and the process dies before the store answers: the store completes it anyway.
  iap()->PurchaseProduct("iappack1999", Coins(2200), {});
  Kill();
  Step(5);
  EXPECT_EQ(Coins(), coins + 2200);
  EXPECT_EQ(Total(), 1);
  EXPECT_TRUE(iap()->journal()->entries().empty());
  EXPECT_TRUE(store->pending().empty());
}

TEST_F(StoreTest, APurchaseDeliveredAgainIsNotCreditedTwice) {
  BootReady();
  const int coins = Coins();
  EXPECT_EQ(Buy("iappack1199", Coins(1200)), std::vector<bool>{true});
  engine::services::BillingPurchase again;
  again.productId = "iappack1199";
  again.transactionId = store->confirmed[0];
  again.receipt = store->MakeReceipt(again.productId, again.transactionId, false);
  store->Redeliver(again);
  Kill();
  Step(5);
  EXPECT_EQ(Coins(), coins + 1200);
  EXPECT_EQ(Total(), 1);
  EXPECT_TRUE(store->pending().empty());  // confirmed again, so it stops coming
}

TEST_F(StoreTest, AnAbandonedRequestLeavesNoTraceAtTheNextStart) {
  BootReady();
  store->SetWindowed(true);  // the window's dialog waits for the player, who never answers
  iap()->PurchaseProduct("iappack1199", Coins(1200), {});
  Step(3);
  EXPECT_TRUE(store->dialogShowing());
  store->SetWindowed(false);
  engine::services::Billing::Install(std::make_unique<LocalBilling>());  // the store forgot it
  store = static_cast<LocalBilling*>(&engine::services::Billing::Get());
  Kill();
  Step(5);
  EXPECT_TRUE(iap()->journal()->entries().empty());
  EXPECT_EQ(Total(), 0);
}

TEST_F(StoreTest, TheWindowDialogBuysOrCancelsAsThePlayerChooses) {
  BootReady();
  store->SetWindowed(true);
  std::vector<bool> heard;
  iap()->PurchaseProduct("iappack1199", Coins(1), [&](bool ok) { heard.push_back(ok); });
  Step(3);
  ASSERT_TRUE(store->dialogShowing());
  EXPECT_TRUE(heard.empty());
  store->Cancel();
  Step(3);
  EXPECT_FALSE(store->dialogShowing());
  iap()->PurchaseProduct("iappack1199", Coins(1), [&](bool ok) { heard.push_back(ok); });
  Step(3);
  store->Buy();
  Step(3);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

class CountingGrant : public PurchaseGrant {
 public:
  bool can = true, give = true;
  std::vector<int> given;
  bool CanGrant(int) const override { return can; }
  bool Grant(int value, const std::string&) override {
    if (give) given.push_back(value);
    return give;
  }
};

TEST_F(StoreTest, AGrantIsGivenOnceAndOneThatCannotBeGivenIsRefusedBeforePaying) {
  auto grant = std::make_shared<CountingGrant>();
  InAppManager::RegisterGrant("days", grant);
  BootReady();
  PurchaseCredit credit = Coins(10);
  credit.grant = "days";
  credit.grantValue = 30;
  const int coins = Coins();
  EXPECT_EQ(Buy("vipmember30day", credit), std::vector<bool>{true});
  EXPECT_EQ(grant->given, std::vector<int>{30});
  EXPECT_EQ(Coins(), coins + 10);
  grant->can = false;
  EXPECT_EQ(Buy("vipmember30day", credit), std::vector<bool>{false});
  credit.grant = "not registered";
  EXPECT_EQ(Buy("vipmember30day", credit), std::vector<bool>{false});
  EXPECT_EQ(store->purchasesStarted, 1);
  // A grant that fails after the payment keeps the purchase for the next start, items and all.
  grant->can = true;
  grant->give = false;
  credit.grant = "days";
  EXPECT_EQ(Buy("vipmember30day", credit), std::vector<bool>{false});
  EXPECT_EQ(Coins(), coins + 10);
  EXPECT_EQ(iap()->journal()->entries().size(), 1u);
  grant->give = true;
  Kill();
  Step(5);
  EXPECT_EQ(grant->given, (std::vector<int>{30, 30}));
  EXPECT_EQ(Coins(), coins + 20);
}

// No file of this process may grow while it lives: as on a full disk, every write to the data
// folder fails and reads work.
class FullDisk {
 public:
  FullDisk() {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit none = old_;
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() { End(); }
  void End() {
    if (ended_) return;
    ended_ = true;
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, SIG_DFL);
  }

 private:
  rlimit old_{};
  bool ended_ = false;
};

struct UnsavedCase {
  const char* name;
  bool restartAfterRoom;  // the game is killed while the disk is full and starts again with room
};

class StoreUnsavedTest : public StoreTest, public testing::WithParamInterface<UnsavedCase> {};

TEST_P(StoreUnsavedTest, APaidPurchaseTheDiskCannotTakeIsConsumedOnlyOnceItsCreditIsStored) {
  BootReady();
  const int coins = Coins();
  std::vector<bool> heard;
  // Asked while the disk has room; it fills before the store answers.
  iap()->PurchaseProduct("iappack1199", Coins(1200), [&](bool ok) { heard.push_back(ok); });
  FullDisk full;
  CaptureLog();
  Step(5);
  // Paid, not credited, not consumed, and the player reads why.
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(store->confirmed.empty());
  EXPECT_EQ(store->pending().size(), 1u);
  EXPECT_EQ(TopMessage(), Text("Message/Purchase_Kept"));
  EXPECT_EQ(CountLogged("is paid but not saved"), 1);
  // Nothing changes while the disk stays full.
  Step(120);
  EXPECT_TRUE(store->confirmed.empty());
  EXPECT_EQ(Coins(), coins);
  if (GetParam().restartAfterRoom) {
    // The game is killed with nothing of the purchase saved past its request; it starts again
    // once there is room: the store delivers the purchase again and the journal credits it.
    full.End();
    Kill();
  } else {
    // Room again in the same run: the next save reaches the file, and only then is the purchase
    // consumed and credited.
    full.End();
  }
  for (int i = 0; i < 130 && store->confirmed.empty(); ++i) Step();
  EXPECT_EQ(store->confirmed.size(), 1u);
  EXPECT_TRUE(store->pending().empty());
  // Killed the frame it was consumed: what the store no longer holds is in the file.
  Kill();
  Step(5);
  EXPECT_EQ(Coins(), coins + 1200);
  EXPECT_EQ(Total(), 1);
  // Once, across later starts.
  for (int i = 0; i < 2; ++i) {
    Kill();
    Step(5);
    EXPECT_EQ(Coins(), coins + 1200);
    EXPECT_EQ(Total(), 1);
    EXPECT_EQ(store->confirmed.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreUnsavedTest,
                         testing::Values(UnsavedCase{"room_again_in_the_same_run", false},
                                         UnsavedCase{"room_again_at_the_next_start", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, APurchaseIsNotStartedWhenTheDataFolderCannotTakeItsRequest) {
  BootReady();
  const int coins = Coins();
  FullDisk full;
  std::vector<bool> heard;
  iap()->PurchaseProduct("iappack1199", Coins(1200), [&](bool ok) { heard.push_back(ok); });
  Step(5);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(store->purchasesStarted, 0);
  EXPECT_EQ(TopMessage(), Text("Message/Purchase_No_Save"));
  full.End();
  // With room again the same purchase goes through, credited once.
  EXPECT_EQ(Buy("iappack1199", Coins(1200)), std::vector<bool>{true});
  EXPECT_EQ(Coins(), coins + 1200);
  Kill();
  Step(5);
  EXPECT_EQ(Coins(), coins + 1200);
  EXPECT_TRUE(iap()->journal()->entries().empty());
}

TEST_F(StoreTest, AVideoRewardTheDiskCannotTakeIsToldToThePlayer) {
  auto* network = UseLocal<engine::services::AdNetwork, engine::services::LocalAdNetwork>();
  BootReady();
  const int coins = Coins();
  auto watch = [&] {
    network->SetNextOutcome(engine::services::LocalAdNetwork::Outcome::Rewarded);
    AdService::Get().ShowRewardBasedVideo([&](bool rewarded) {
      if (rewarded) gm()->SaveItems(ItemID::coin, 20, "FreePack", "Test", {}, false);
    });
    Step(10);
  };
  {
    FullDisk full;
    watch();
    EXPECT_EQ(Coins(), coins + 20);
    EXPECT_EQ(TopMessage(), Text("Message/Reward_Not_Saved"));
  }
  while (!scene()->currentPopups().empty()) {
    scene()->CloseCurrentPopup();
    Step(30);
  }
  // Saved once there is room: nothing to tell.
  watch();
  EXPECT_EQ(Coins(), coins + 40);
  EXPECT_EQ(TopMessage(), "");
  Kill();
  Step(5);
  EXPECT_EQ(Coins(), coins + 40);
}

}  // namespace

// A purchase whose items cannot all go in now (a life while the lives are full) is credited not
// at all: the caller hears false, the paid entry stays in the journal, and a later start credits
// it whole once the life fits.
TEST_F(StoreTest, APurchaseThatCannotBeCreditedWholeStaysInTheJournalUntilItFits) {
  BootReady();
  ASSERT_TRUE(user()->lifeSystem->IsFull());
  const int coins = Coins();
  const int lives = user()->Item(ItemID::life);
  PurchaseCredit pack = Coins(1200);
  pack.items.push_back({ItemID::life, 1});
  EXPECT_EQ(Buy("iappack1199", pack), std::vector<bool>{false});
  EXPECT_EQ(Coins(), coins) << "no part of the pack is credited";
  ASSERT_EQ(iap()->journal()->entries().size(), 1u);
  EXPECT_EQ(iap()->journal()->entries()[0].state, PurchaseJournal::State::Paid);

  user()->lifeSystem->BurnLife();
  Kill();
  Step(5);
  EXPECT_EQ(Coins(), coins + 1200);
  EXPECT_EQ(user()->Item(ItemID::life), lives);
  EXPECT_TRUE(iap()->journal()->entries().empty());
}
