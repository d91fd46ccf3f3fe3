// The inbox in the menu as the player uses it: items rebuilt from where each kind is stored, the
// badge on the menu's button, the popup's ticks and its claim walk (refused items stay with the
// reason shown), and what each claim grants and removes, across restarts.
#include <gtest/gtest.h>

#include "economy/offers/OffersFixture.h"
#include "engine/Input.h"
#include "engine/services/backend/LocalGameBackend.h"
#include "kit/profile/InboxProfile.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/VipTimeSchedule.h"
#include "online/inbox/InboxManager.h"
#include "online/inbox/PopupInbox.h"
#include "online/services/backend/PlayfabManager.h"

namespace {

using Morvi::Inbox::ETypeItemInbox;
using Morvi::Inbox::ItemInbox;

class InboxTest : public offers_test::OffersFixture {
 protected:
  void SetUp() override {
    OffersFixture::SetUp();
    backend = UseLocal<engine::services::GameBackend, engine::services::LocalGameBackend>();
    backend->SetFiles(dir + "/backend.db", dir + "/social.db");
    StepSeconds(0.5);  // the inbox's first rebuild
  }
  InboxManager& inbox() { return InboxManager::Instance(); }
  InboxProfile& counters() { return *ProfileManager::inboxProfile; }
  MenuScene* menu() { return dynamic_cast<MenuScene*>(scene()); }
  void LivesNotFull(int lives = 2) {
    user()->SetItem(ItemID::life, lives);
    user()->Save();
    ASSERT_FALSE(user()->lifeSystem->IsFull());
  }
  void AddLives(InboxLifeSource source, int count) {
    counters().AddLives(source, count);
    InboxService::Get().LivesAdded(source);
    Step(2);
  }
  // Opens the inbox from the menu's button.
  PopupInbox* OpenInbox() {
    menu()->btnInbox->onClick.Invoke();
    StepSeconds(1);
    return Top<PopupInbox>();
  }
  // Ticks only the items for which `keep` holds, as the player does with the header and the rows.
  void TickOnly(PopupInbox* popup, const std::function<bool(const ItemInbox&)>& keep) {
    popup->btnSelectAll->onClick.Invoke();  // every tick off
    for (int i = 0; i < int(popup->_data.size()); ++i)
      if (keep(*popup->_data[size_t(i)])) popup->RowAt(i)->btnTick->onClick.Invoke();
  }
  // Presses Claim and steps until the walk has ended; the last toast it showed is kept.
  void Claim(PopupInbox* popup) {
    lastToast.clear();
    popup->btnClaim->onClick.Invoke();
    for (int i = 0; i < 1200 && (i == 0 || popup->claiming()); ++i) {
      Step();
      if (!ToastText().empty()) lastToast = ToastText();
    }
    ASSERT_FALSE(popup->claiming());
  }
  int Count(ETypeItemInbox kind) {
    int n = 0;
    for (const auto& i : inbox().ListItemInbox)
      if (i->typeItem == kind) ++n;
    return n;
  }
  std::string ToastText() { return scene()->toast->txtToast->text; }
  engine::services::LocalGameBackend* backend = nullptr;
  std::string lastToast;
};

TEST_F(InboxTest, DailyGiftLivesListOneItemEachAndAClaimTakesOne) {
  LivesNotFull(2);
  AddLives(InboxLifeSource::DailyGift, 3);
  EXPECT_EQ(inbox().TotalMessageInbox(), 3);
  // The menu's badge shows the count.
  EXPECT_TRUE(menu()->objCircleInbox->activeSelf());
  EXPECT_EQ(menu()->txtMsgCounter->text, "3");
  PopupInbox* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->_data.size(), 3u);
  EXPECT_EQ(popup->RowAt(0)->txtTitle[size_t(ETypeItemInbox::DailyGift)]->text, Text("Feature/DailyBonus"));
  bool first = true;
  TickOnly(popup, [&first](const ItemInbox&) { return std::exchange(first, false); });
  Claim(popup);
  EXPECT_EQ(counters().Lives(InboxLifeSource::DailyGift), 2);
  EXPECT_EQ(Count(ETypeItemInbox::DailyGift), 2);
  EXPECT_EQ(popup->_data.size(), 2u);
  EXPECT_EQ(user()->Item(ItemID::life), 3);
  EXPECT_EQ(menu()->txtMsgCounter->text, "2");
  // The counters are ciphered: no plain key holds them.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("dailygiftlives"));
}

TEST_F(InboxTest, OnePressClaimsEveryTickedItemIncludingTheOnesThatMoveUp) {
  LivesNotFull(1);
  AddLives(InboxLifeSource::StarChest, 2);
  AddLives(InboxLifeSource::GiftCode, 1);
  PopupInbox* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_data.size(), 3u);
  EXPECT_TRUE(popup->isSelectAll);
  Claim(popup);
  EXPECT_EQ(inbox().TotalMessageInbox(), 0);
  EXPECT_EQ(user()->Item(ItemID::life), 4);
  EXPECT_EQ(counters().Lives(InboxLifeSource::StarChest), 0);
  EXPECT_EQ(counters().Lives(InboxLifeSource::GiftCode), 0);
  EXPECT_TRUE(popup->objEmpty->activeSelf());
}

TEST_F(InboxTest, WithLivesFullTheLifeItemsStayAndThePrizeIsClaimed) {
  CaptureLog();
  AddLives(InboxLifeSource::DailyGift, 2);
  ItemData prize;
  prize.Add(ItemID::coin, 50);
  inbox().SaveTournamentPrizes({{7, "Spring", prize}});
  Step(2);
  ASSERT_TRUE(user()->lifeSystem->IsFull());
  const int coins = Coins(), lives = user()->Item(ItemID::life);
  PopupInbox* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_data.size(), 3u);
  Claim(popup);
  EXPECT_EQ(Coins(), coins + 50);
  EXPECT_EQ(user()->Item(ItemID::life), lives);
  EXPECT_TRUE(inbox().LocalTournamentPrizes().empty());
  ASSERT_EQ(Count(ETypeItemInbox::DailyGift), 2);
  for (const auto& i : inbox().ListItemInbox) EXPECT_TRUE(i->isTick);
  EXPECT_EQ(counters().Lives(InboxLifeSource::DailyGift), 2);
  EXPECT_EQ(lastToast, Text("Message/Your_Lives_Are_Full"));
  EXPECT_EQ(CountLogged("was not claimed: Message/Your_Lives_Are_Full"), 2);  // two toasts
  EXPECT_EQ(CountLogged("++++++++++++++"), 3);
}

TEST_F(InboxTest, AMembershipClaimRemovesExactlyItsDayAndPaysADayListedTwiceOnce) {
  UserProfile* profile = ProfileManager::userProfile.get();
  for (const char* day : {"3", "5", "3"}) profile->AddVipRewardDaily(day);
  InboxService::Get().VipRewardsAdded();
  Step(2);
  ASSERT_EQ(Count(ETypeItemInbox::VipReward), 2);  // day 3 once, day 5
  const ItemData day3 = DataLoader::VipData.DayReward[3];
  const int coinsBefore = Coins();
  PopupInbox* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  TickOnly(popup, [](const ItemInbox& i) { return i.ID == "3"; });
  Claim(popup);
  EXPECT_EQ(profile->ArrayVipDailyToInbox(), "5");
  int coins3 = 0;
  for (size_t i = 0; i < day3.size(); ++i)
    if (ItemID(day3.IDItems[i]) == ItemID::coin) coins3 += day3.ValueItems[i];
  EXPECT_EQ(Coins(), coinsBefore + coins3);
  // After a restart the splash screen lists the days again: day 5 only.
  Restart();
  WaitForMenu();
  InboxService::Get().VipRewardsAdded();
  Step(2);
  ASSERT_EQ(Count(ETypeItemInbox::VipReward), 1);
  EXPECT_EQ(inbox().ListItemInbox.back()->ID, "5");
}

TEST_F(InboxTest, AClaimOfADayNoLongerListedOrOfAPrizeWithoutANumberIsRefused) {
  ItemData prize;
  prize.Add(ItemID::coin, 30);
  inbox().SaveTournamentPrizes({{0, "Cup", prize}});
  const int coins = Coins();
  struct Case {
    ETypeItemInbox kind;
    const char* id;
  };
  for (const Case& c : {Case{ETypeItemInbox::VipReward, "9"}, Case{ETypeItemInbox::TournamentReward, "x0"},
                        Case{ETypeItemInbox::TournamentReward, ""}}) {
    SCOPED_TRACE(c.id);
    ItemInbox item;
    item.typeItem = c.kind;
    item.ID = c.id;
    item.reward = prize;
    bool answered = false, ok = true;
    std::string message;
    item.Claim([&](bool success, const std::string& why) {
      answered = true;
      ok = success;
      message = why;
    });
    ASSERT_TRUE(answered);
    EXPECT_FALSE(ok);
    EXPECT_EQ(message, ItemInbox::kClaimFailed);
  }
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(inbox().LocalTournamentPrizes().size(), 1u);  // prize 0 stays
}

TEST_F(InboxTest, AFailedWriteOfTheFriendListSaysSoAndKeepsTheSender) {
  LivesNotFull(2);
  PlayfabManager* playfab = PlayfabManager::Instance();
  ASSERT_NE(playfab, nullptr);
  if (!playfab->_UserData) playfab->_UserData = std::make_unique<UserData>();
  playfab->_UserData->LifeFromFriends = "p1, ,p2";
  PlayfabManager::OnMyDataLoaded.Invoke();
  Step(2);
  ASSERT_EQ(Count(ETypeItemInbox::Life), 2);  // the blank entry is skipped
  EXPECT_EQ(inbox().ListItemInbox.front()->Title, Text("Title"));
  backend->faults()->Set("ClaimLifeSender", {engine::services::FaultOutcome::Fail, 0});
  PopupInbox* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  TickOnly(popup, [](const ItemInbox& i) { return i.ID == "p1"; });
  Claim(popup);
  EXPECT_EQ(lastToast, Text("Message/Claim_Failed"));
  EXPECT_EQ(playfab->_UserData->LifeFromFriends, "p1, ,p2");
  EXPECT_EQ(Count(ETypeItemInbox::Life), 2);
  EXPECT_EQ(user()->Item(ItemID::life), 2);
  // A second read of the own data lists each friend's life once.
  PlayfabManager::OnMyDataLoaded.Invoke();
  Step(2);
  EXPECT_EQ(Count(ETypeItemInbox::Life), 2);
}

TEST_F(InboxTest, AnEmptyInboxShowsSoWithTheHeaderTickOnAndClaimSaysNothingIsSelected) {
  ASSERT_EQ(inbox().TotalMessageInbox(), 0);
  EXPECT_FALSE(menu()->objCircleInbox->activeSelf());
  engine::Transform* target = scene()->tfClampAll.get();
  PopupInbox* popup = OpenInbox();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(scene()->tfClampAll.get(), popup->btnClaim->transform());  // rewards fly to Claim
  EXPECT_TRUE(popup->objEmpty->activeSelf());
  EXPECT_TRUE(popup->imgTick->gameObject()->activeSelf());
  EXPECT_TRUE(popup->objs[0]->activeSelf());  // not logged in with the social account: the login button
  popup->btnClaim->onClick.Invoke();
  Step(2);
  EXPECT_EQ(ToastText(), Text(PopupInbox::kNothingSelected));
  EXPECT_TRUE(Pressed("Btn_Inbox"));
  // Closed by the back key, the scene's own target comes back.
  engine::Input::InjectKey(engine::Key::Escape);
  StepSeconds(1.5);
  EXPECT_EQ(Top<PopupInbox>(), nullptr);
  EXPECT_EQ(scene()->tfClampAll.get(), target);
}

TEST_F(InboxTest, TheMembershipDayJoinsOncePerCalendarDate) {
  ASSERT_TRUE(user()->vipTimeSchedule->GetVip(TimeSpan::FromDays(30)));
  UserProfile* profile = ProfileManager::userProfile.get();
  const DateTime today = TrueTime::NowLocal();
  const int todayKey = InboxManager::DateKey(today.Year(), today.Month(), today.Day());
  struct Case {
    int stored;
    bool joins;
  };
  // A year ago on the same day of the year is another date.
  for (const Case& c : {Case{todayKey, false}, Case{todayKey - 10000, true}}) {
    SCOPED_TRACE(c.stored);
    profile->RemoveVipRewardDaily("1");
    counters().SaveToday.setValue(c.stored);
    InboxManager::Reset();
    inbox();
    EXPECT_EQ(profile->ArrayVipDailyToInbox(), c.joins ? "1" : "");
    EXPECT_EQ(counters().SaveToday.Data(), todayKey);
  }
}

}  // namespace
