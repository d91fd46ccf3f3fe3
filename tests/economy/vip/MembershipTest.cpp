// The membership: its time on the app clock (extended by a purchase while it runs, over at its
// end), the 1- and 7-day purchases for coins with the coins compared at the spend, nothing spent
// while the clock does not know the time, and the record's `vip` element.
#include <gtest/gtest.h>

#include "economy/offers/OffersFixture.h"
#include "economy/vip/PopupVipMember.h"
#include "economy/vip/VipMembership.h"
#include "kit/codec/FormatException.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/TrueTime.h"
#include "kit/time/VipTimeSchedule.h"

namespace {

using offers_test::OffersFixture;

class MembershipTest : public OffersFixture {
 protected:
  VipTimeSchedule& Vip() { return *user()->vipTimeSchedule; }
  PopupVipMember* OpenVip() { return Open<PopupVipMember>(); }
};

TEST_F(MembershipTest, AFreshThirtyDaysShowsItsHoursAndIsOnDayOne) {
  ASSERT_TRUE(VipMembership::Grant(30));
  Step();
  EXPECT_TRUE(Vip().IsAvailable());
  EXPECT_EQ(Vip().GetTimer(), "719:59:59");
  EXPECT_EQ(Vip().DayCounter(), 1);
  EXPECT_EQ(ProfileManager::userProfile->ArrayVipDailyToInbox(), "1");
  // A day later it is day 2.
  deviceOffset = deviceOffset + TimeSpan::FromDays(1);
  Step();
  EXPECT_EQ(Vip().DayCounter(), 2);
}

TEST_F(MembershipTest, APurchaseWhileAMembershipRunsExtendsIt) {
  ASSERT_TRUE(VipMembership::Grant(7));
  const DateTime firstEnd = *Vip().ExpiredDay;
  ASSERT_TRUE(VipMembership::Grant(30));
  EXPECT_EQ(*Vip().ExpiredDay, firstEnd + TimeSpan::FromDays(30));
  // Days beyond one cycle still name a reward day of 1 to 30.
  EXPECT_GE(Vip().DayCounter(), 1);
  EXPECT_LE(Vip().DayCounter(), 30);
}

TEST_F(MembershipTest, TheEndIsComparedWithNowAndTheExpiryCheckClearsIt) {
  ASSERT_TRUE(VipMembership::Grant(1));
  // The flag and an end in the past make no member, whether or not the check has run yet.
  Vip().ExpiredDay = TrueTime::Now() - TimeSpan::FromSeconds(1);
  EXPECT_TRUE(ProfileManager::userProfile->IsVip());
  EXPECT_FALSE(Vip().IsAvailable());
  EXPECT_EQ(Vip().DayCounter(), -1);
  // The expiry check at the end clears both.
  ASSERT_TRUE(VipMembership::Grant(1));
  deviceOffset = deviceOffset + TimeSpan::FromDays(1) + TimeSpan::FromSeconds(2);
  Step(3);
  EXPECT_FALSE(Vip().ExpiredDay.has_value());
  EXPECT_FALSE(ProfileManager::userProfile->IsVip());
  EXPECT_EQ(Vip().GetTimer(), "...");
}

TEST_F(MembershipTest, AVipElementWithoutTimeMakesNoMemberAndClearsTheFlag) {
  ProfileManager::userProfile->SetIsVip(true);
  pugi::xml_document doc = user()->Serialize();
  ASSERT_FALSE(doc.child("user").child("vip").attribute("time"));
  CurrentUser::SetMain(CurrentUser::Deserialize(doc.child("user")));
  Step();
  EXPECT_FALSE(user()->vipTimeSchedule->IsAvailable());
  EXPECT_FALSE(ProfileManager::userProfile->IsVip());
}

TEST_F(MembershipTest, TheDictionaryFormKeepsTheEnd) {
  ASSERT_TRUE(VipMembership::Grant(7));
  VipTimeSchedule copy(nullptr);
  copy.Deserialize(Vip().Serialize());
  EXPECT_EQ(copy.ExpiredDay, Vip().ExpiredDay);
  copy.Deserialize(nlohmann::ordered_json{{"time", ""}});
  EXPECT_FALSE(copy.ExpiredDay.has_value());
  // Tick counts come back exactly, as numbers or texts.
  copy.Deserialize(nlohmann::ordered_json{{"time", std::to_string(Vip().ExpiredDay->ticks)}});
  EXPECT_EQ(copy.ExpiredDay, Vip().ExpiredDay);
  copy.Deserialize(nlohmann::ordered_json{{"time", 6.0e17}});
  EXPECT_EQ(copy.ExpiredDay->ticks, 600000000000000000);
  EXPECT_THROW(copy.Deserialize(nlohmann::ordered_json{{"time", "soon"}}), FormatException);
}

struct CoinCase {
  int coins;
  bool member;
  int left;
};

class MembershipCoinTest : public MembershipTest, public testing::WithParamInterface<CoinCase> {};

TEST_P(MembershipCoinTest, OneDayForAHundredCoinsOrTheCoinShop) {
  SetCoins(GetParam().coins);
  auto* popup = OpenVip();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->objButton->activeSelf());
  popup->btnBuy1D->onClick.Invoke();
  EXPECT_EQ(Vip().IsAvailable(), GetParam().member);
  EXPECT_EQ(Coins(), GetParam().left);
  EXPECT_EQ(Pressed("Btn_Store"), !GetParam().member);  // the coin shop was asked for
  if (GetParam().member) {
    Step();
    EXPECT_TRUE(popup->objTimer->activeSelf());
    EXPECT_FALSE(popup->objButton->activeSelf());
    EXPECT_EQ(Vip().DayCounter(), 30);
  }
}

INSTANTIATE_TEST_SUITE_P(Coins, MembershipCoinTest,
                         testing::Values(CoinCase{100, true, 0}, CoinCase{99, false, 99}, CoinCase{450, true, 350}));

TEST_F(MembershipTest, NothingIsSpentOrBoughtWhileTheClockDoesNotKnowTheTime) {
  SetCoins(500);
  auto* popup = OpenVip();
  ASSERT_NE(popup, nullptr);
  TrueTime::now.reset();
  popup->btnBuy7D->onClick.Invoke();
  popup->btnBuy->onClick.Invoke();
  EXPECT_EQ(Coins(), 500);
  EXPECT_FALSE(Vip().ExpiredDay.has_value());
  EXPECT_FALSE(VipMembership::Grant(30));
  EXPECT_EQ(Vip().GetTimer(), "...");
  EXPECT_EQ(Vip().DayCounter(), -1);
}

TEST_F(MembershipTest, SevenDaysCostThreeHundredAndAFailedStoreGrantsNothing) {
  SetCoins(300);
  auto* popup = OpenVip();
  ASSERT_NE(popup, nullptr);
  popup->btnBuy7D->onClick.Invoke();
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Vip().DayCounter(), 24);
  // A store purchase that does not go through: the message popup, the membership unchanged.
  const DateTime end = *Vip().ExpiredDay;
  store->SetNextOutcome(Outcome::Fail);
  popup->btnBuy->onClick.Invoke();
  Step(5);
  EXPECT_EQ(*Vip().ExpiredDay, end);
  EXPECT_TRUE(IsOpen("Popups/PopupMessage"));
}

TEST_F(MembershipTest, ThirtyDaysFromTheStoreExtendARunningMembership) {
  ASSERT_TRUE(VipMembership::Grant(1));
  const DateTime end = *Vip().ExpiredDay;
  auto* popup = OpenVip();
  ASSERT_NE(popup, nullptr);
  store->SetNextOutcome(Outcome::Ok);
  popup->btnBuy->onClick.Invoke();
  Step(5);
  EXPECT_EQ(*Vip().ExpiredDay, end + TimeSpan::FromDays(30));
  EXPECT_EQ(store->confirmed.size(), 1u);
  // Refused before paying while the clock does not know the time.
  TrueTime::now.reset();
  popup->btnBuy->onClick.Invoke();
  Step(5);
  EXPECT_EQ(store->confirmed.size(), 1u);
}

}  // namespace
