// The daily gift: what a locked entry is dealt as, the pick with the video offer off (the overlay
// at once, the reveal half a second after the pick) and on (the hint, video marks, a second card
// by video), a tap before the deal, and the day's gift spent only when its reward is stored.
#include <gtest/gtest.h>

#include "retention/rewards/RewardClaim.h"
#include "economy/items/PopupVideoX2.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/RemoteConfig.h"
#include "flow/scenes/menu/MenuScene.h"
#include "retention/RetentionFixture.h"
#include "retention/dailygift/DailyGiftPopup.h"

namespace {

using retention_test::RetentionFixture;

// Drives the daily gift popup through its cards' click events and reads back what each card and
// the stored state show. Each popup test boots the game, stands at level 10 and opens the gift,
// then steps past the deal delay before a tap can count. Time is advanced by hand, so the checks
// fall on chosen moments between a pick, the turn of its card and the reveal of the others. The
// last test ends the game around a claim to see what was kept.
class DailyGiftTest : public RetentionFixture {
 protected:
  DailyGiftPopup* OpenGift() { return Open<DailyGiftPopup>(); }
  PopupVideoX2* Reward() {
    for (Popup* p : scene()->currentPopups())
      if (auto* x2 = dynamic_cast<PopupVideoX2*>(p)) return x2;
    return nullptr;
  }
  // Fires the button's event directly, without a touch on the screen, so a tap that must do
  // nothing has to be refused by whatever listens to the event.
  void Tap(DailyGiftCard* card) { card->button->onClick.Invoke(); }
  void VideoOfferOff() {
    // Both callers run this before Boot, so the setting is already in place when the game starts.
    auto* remote = UseLocal<engine::services::RemoteConfig, engine::services::LocalRemoteConfig>();
    remote->SetActiveValue("user_not_spend", "1");
  }
};

TEST_F(DailyGiftTest, ALockedEntryIsDealtAsALifeOrItsPriceInCoinsAtMostThirty) {
  Boot();
  StandAt(1);
  struct Case {
    ItemID item;
    int count;
    float r;
    ItemID id;
    int value;
  };
  // At level 1 the boosters are locked and r decides: 0.2 still gives one life, 0.21 already gives
  // 30 coins. Coins and lives pass through with their own count, even at r 0.1, which turns a
  // booster into a life.
  const Case cases[] = {{ItemID::RocketStartBooster, 1, 0.1f, ItemID::life, 1},
                        {ItemID::RocketStartBooster, 1, 0.2f, ItemID::life, 1},
                        {ItemID::RocketStartBooster, 1, 0.21f, ItemID::coin, 30},
                        {ItemID::BreakNChips, 1, 0.9f, ItemID::coin, 30},
                        {ItemID::coin, 10, 0.1f, ItemID::coin, 10},
                        {ItemID::life, 2, 0.1f, ItemID::life, 2}};
  for (const Case& c : cases) {
    const auto [id, value] = DailyGiftPopup::DealtAs(c.item, c.count, c.r);
    EXPECT_EQ(id, c.id) << ToString(c.item) << " r " << c.r;
    EXPECT_EQ(value, c.value) << ToString(c.item) << " r " << c.r;
  }
  // The same booster and the same r of 0.1 that gave a life at level 1 now give the booster
  // itself, so only the level makes the difference.
  StandAt(10);
  EXPECT_EQ(DailyGiftPopup::DealtAs(ItemID::RocketStartBooster, 1, 0.1f).first, ItemID::RocketStartBooster);
}

TEST_F(DailyGiftTest, WithTheVideoOfferOffOnePickThenTheRevealHalfASecondLater) {
  VideoOfferOff();
  Boot();
  StandAt(10);
  auto* gift = OpenGift();
  ASSERT_NE(gift, nullptr);
  ASSERT_GE(gift->giftCards.size(), 3u);
  DailyGiftCard* first = gift->giftCards[0].get();
  Tap(first);  // before the deal: nothing
  Step();
  EXPECT_FALSE(first->isSelect);
  StepSeconds(DailyGiftPopup::kDealDelay + 0.1);
  ASSERT_TRUE(gift->dealt());
  Tap(first);
  StepSeconds(DailyGiftCard::kTurnSeconds + 0.05);
  ASSERT_EQ(gift->cardSelected.size(), 1u);
  EXPECT_TRUE(gift->imgFocus->activeSelf());
  for (auto& c : gift->giftCards) EXPECT_FALSE(c->showsVideo());
  EXPECT_FALSE(gift->giftCards[1]->isOpen);
  // Straddles the half second: the neighbour is still closed about 0.45 s after the turn and open
  // at about 0.65 s.
  StepSeconds(0.4);
  EXPECT_FALSE(gift->giftCards[1]->isOpen);
  StepSeconds(0.2);
  EXPECT_TRUE(gift->giftCards[1]->isOpen);
  // A card turned by the reveal can no longer be picked.
  Tap(gift->giftCards[1].get());
  // Long enough for a whole turn, so a pick wrongly accepted would have reached cardSelected by
  // now.
  StepSeconds(1);
  EXPECT_EQ(gift->cardSelected.size(), 1u);
}

TEST_F(DailyGiftTest, WithTheVideoOfferOnASecondCardComesByVideo) {
  Boot();
  StandAt(10);
  auto* gift = OpenGift();
  ASSERT_NE(gift, nullptr);
  StepSeconds(DailyGiftPopup::kDealDelay + 0.1);
  Tap(gift->giftCards[0].get());
  StepSeconds(DailyGiftCard::kTurnSeconds + 0.05);
  EXPECT_EQ(gift->txtTips->text, gm()->GetTextLocalization("Feature/DailyBonus/Tip3"));
  // The overlay stays away while a second card can still be won, and comes with the second pick
  // below.
  EXPECT_FALSE(gift->imgFocus->activeSelf());
  EXPECT_TRUE(gift->giftCards[1]->showsVideo());
  EXPECT_FALSE(gift->giftCards[0]->showsVideo());
  Tap(gift->giftCards[1].get());  // the video mark: a rewarded video
  StepSeconds(2);
  ASSERT_EQ(gift->cardSelected.size(), 2u);
  EXPECT_TRUE(gift->imgFocus->activeSelf());
  StepSeconds(1);
  EXPECT_EQ(gift->txtTips->text, gm()->GetTextLocalization("Feature/DailyBonus/Tip1"));
}

TEST_F(DailyGiftTest, TheDaysGiftIsSpentWhenItsRewardIsStored) {
  VideoOfferOff();
  Boot();
  StandAt(10);
  engine::PlayerPrefs::SetInt(DailyGiftPopup::kTodayKey, 0);
  auto* gift = OpenGift();
  ASSERT_NE(gift, nullptr);
  // Opened and left: the gift waits.
  Kill();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DailyGiftPopup::kTodayKey, 0), 0);
  StandAt(10);
  gift = OpenGift();
  ASSERT_NE(gift, nullptr);
  StepSeconds(DailyGiftPopup::kDealDelay + 0.1);
  Tap(gift->giftCards[0].get());
  StepSeconds(1.5);
  // Read before the claim and the kill, while the card still exists.
  const ItemID id = gift->giftCards[0]->itemID;
  const int count = gift->giftCards[0]->itemCount;
  // Lives from this gift are counted among those waiting in RewardClaim, other items in the user's
  // own stock; before and after must use the same source.
  const int before = id == ItemID::life ? RewardClaim::LivesWaiting(RewardClaim::LivesTo::DailyGift) : user()->Item(id);
  gift->OnClaimed();
  // No step runs between the claim and the kill, so the reward and the spent mark must both be
  // stored by the time OnClaimed returns.
  Kill();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(DailyGiftPopup::kTodayKey, 0), 1);
  const int after = id == ItemID::life ? RewardClaim::LivesWaiting(RewardClaim::LivesTo::DailyGift) : user()->Item(id);
  EXPECT_EQ(after, before + count);
}

}  // namespace
