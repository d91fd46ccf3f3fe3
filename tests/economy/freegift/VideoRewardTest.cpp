// The free-gift popup in the menu: the ten-video bar and its 40 coins, the daily booster video
// (offered only while a booster is unlocked), and the starter-pack cards with their one-time
// three-day sale.
#include <gtest/gtest.h>

#include "economy/freegift/PopupVideoReward.h"
#include "economy/offers/OffersFixture.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/LocalAdNetwork.h"
#include "flow/popups/PopupMessage.h"
#include "kit/profile/UserProfile.h"

namespace {

using offers_test::OffersFixture;

// Opens the free-gift popup over the running menu and checks its video bar, the daily booster
// video, the coin reward and the starter-pack cards. Tests set the level and the video counter
// before the popup opens, then invoke button handlers directly and step time until the video,
// purchase or closing is done. What was watched, collected or bought lives in the profile and
// preferences and not in the popup, so several tests open it again, after a clock shift or a
// restart, to see what lasted.
class VideoRewardTest : public OffersFixture {
 protected:
  PopupVideoReward* OpenGift(int videos) {
    ProfileManager::userProfile->SetVideoAdCounter(videos);
    return Open<PopupVideoReward>();
  }
  // Reads the button's own active flag; an inactive parent does not change the answer.
  static bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject()->activeSelf(); }
  // Sums the stock of every unlocked booster, so a test can check the amount given without knowing
  // which booster the video picked.
  int Boosters() {
    int n = 0;
    for (ItemID id : gm()->GetListItemUnlocked()) n += user()->Item(id);
    return n;
  }
};

struct BarCase {
  int videos;
  const char* text;
  float fill;
  bool getReward;
  bool collect;
};

class VideoRewardBarTest : public VideoRewardTest, public testing::WithParamInterface<BarCase> {};

TEST_P(VideoRewardBarTest, TheBarCountsTheDaysVideos) {
  // At level 5 a booster is unlocked. Without one the get-reward button would stay hidden and the
  // case of nine videos would fail.
  SetLevel(5);
  auto* popup = OpenGift(GetParam().videos);
  ASSERT_NE(popup, nullptr);
  // The text shows the raw count while the fill stops at full: 12 videos give "12/10" but a fill
  // of 1, not 1.2.
  EXPECT_EQ(popup->txtValueProgress->text, GetParam().text);
  EXPECT_FLOAT_EQ(popup->imgProgress->fillAmount, GetParam().fill);
  EXPECT_EQ(Shown(popup->btnGetReward), GetParam().getReward);
  EXPECT_EQ(Shown(popup->btnCollect), GetParam().collect);
}

INSTANTIATE_TEST_SUITE_P(Videos, VideoRewardBarTest,
                         testing::Values(BarCase{9, "9/10", 0.9f, true, false}, BarCase{10, "10/10", 1.f, false, true},
                                         BarCase{12, "12/10", 1.f, false, true}));

TEST_F(VideoRewardTest, WithNoBoosterUnlockedTheBoosterVideoIsNotOffered) {
  ASSERT_TRUE(gm()->GetListItemUnlocked().empty());  // a new player at level 1
  auto* popup = OpenGift(3);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Shown(popup->btnGetReward));
  // Calls the handler directly although its button is hidden, so the handler itself has to refuse;
  // the watched mark must stay at 0.
  popup->OnClick();
  Step(10);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupVideoReward::kBoosterWatchedKey, 0), 0);
}

TEST_F(VideoRewardTest, TheDailyVideoGivesThreeOfAnUnlockedBoosterOnce) {
  SetLevel(5);
  const int before = Boosters();
  auto* popup = OpenGift(2);
  ASSERT_NE(popup, nullptr);
  popup->btnGetReward->onClick.Invoke();
  StepSeconds(3);
  EXPECT_EQ(Boosters(), before + 3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupVideoReward::kBoosterWatchedKey, 0), 1);
  EXPECT_FALSE(Shown(popup->btnGetReward));
  EXPECT_TRUE(popup->btnCollectNotDone->activeSelf());
  EXPECT_TRUE(popup->btnClose->interactable);
  // The video counted towards the ten.
  EXPECT_EQ(popup->txtValueProgress->text, "3/10");
}

TEST_F(VideoRewardTest, AnInterruptedVideoGivesTheToastAndNothing) {
  SetLevel(5);
  // Only the local client can have its outcome set, so the test stops here if another network is
  // installed.
  auto* local = dynamic_cast<engine::services::LocalAdNetwork*>(&engine::services::AdNetwork::Get());
  ASSERT_NE(local, nullptr);
  const int before = Boosters();
  auto* popup = OpenGift(0);
  ASSERT_NE(popup, nullptr);
  local->SetNextOutcome(engine::services::LocalAdNetwork::Outcome::Closed);
  popup->btnGetReward->onClick.Invoke();
  StepSeconds(1);
  EXPECT_EQ(Boosters(), before);
  EXPECT_EQ(scene()->toast->txtToast->text, Text("Message/Video_Reward_Not_Ready"));
  // An unfinished video does not use up the daily offer, so the button stays.
  EXPECT_TRUE(Shown(popup->btnGetReward));
}

TEST_F(VideoRewardTest, TenVideosCollectFortyCoinsOnceAndTheMenuButtonGoes) {
  SetCoins(100);
  auto* menu = MenuScene::Instance();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->btnReward->gameObject()->activeSelf());
  ProfileManager::userProfile->SetVideoAdCounter(10);
  // Opened through the menu's own handler, since the test also follows what happens to the menu
  // button afterwards.
  menu->OnReward();
  Step(3);
  auto* popup = Top<PopupVideoReward>();
  ASSERT_NE(popup, nullptr);
  popup->btnCollect->onClick.Invoke();
  // The second click comes with no frame in between, so the first must already block it; paying
  // twice would give 180 coins instead of 140.
  popup->btnCollect->onClick.Invoke();
  StepSeconds(4);
  EXPECT_EQ(Coins(), 140);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupVideoReward::kCollectedKey, 0), 1);
  EXPECT_FALSE(IsOpen("Popups/PopupVideoReward"));
  EXPECT_FALSE(menu->btnReward->gameObject()->activeSelf());
}

TEST_F(VideoRewardTest, ACardsSaleRunsThreeDaysFromItsFirstShowingOnly) {
  SetLevel(DataLoader::LevelUnlock("StarterPack"));
  auto* popup = OpenGift(0);
  ASSERT_NE(popup, nullptr);
  ASSERT_FALSE(popup->starterPacks.empty());
  auto& card = *popup->starterPacks[0];
  EXPECT_TRUE(card.shown());
  // Kept to compare with later openings. It must be equal a day later, so despite its name the
  // value is a fixed end moment and not a shrinking remainder.
  const std::int64_t end = card.timeLeft();
  StepSeconds(1.1);
  // Just over a second into 72 hours the text reads about 71:59:58. Comparing seven characters
  // accepts any second from 50 to 59, so a frame more or less does not matter.
  EXPECT_EQ(card.txtTime->text.substr(0, 7), "71:59:5") << card.txtTime->text;
  EXPECT_EQ(card.txtStartBoosterValue->text, "x" + std::to_string(DataLoader::StarterPacks[0].ValueItems[2]));
  popup->Close();
  StepSeconds(1);
  // Reopened a day later: the same sale goes on.
  deviceOffset = deviceOffset + TimeSpan::FromDays(1);
  popup = OpenGift(0);
  ASSERT_NE(popup, nullptr);
  // Read from the new popup, because card still refers to the one that was closed.
  EXPECT_EQ(popup->starterPacks[0]->timeLeft(), end);
  EXPECT_TRUE(popup->starterPacks[0]->shown());
  popup->Close();
  StepSeconds(1);
  // Three days after the first showing the card is gone for good.
  deviceOffset = deviceOffset + TimeSpan::FromDays(2);
  // The shifts add up to three days, and the seconds stepped since the first showing carry the
  // clock past the end of the sale.
  popup = OpenGift(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->starterPacks[0]->shown());
}

TEST_F(VideoRewardTest, AFailedCardPurchaseShowsThePurchaseFailedText) {
  SetLevel(DataLoader::LevelUnlock("StarterPack"));
  auto* popup = OpenGift(0);
  ASSERT_NE(popup, nullptr);
  auto& card = *popup->starterPacks[1];
  ASSERT_TRUE(card.shown());
  const int coins = Coins();
  store->SetNextOutcome(Outcome::Fail);
  card.btnBuy->onClick.Invoke();
  Step(5);
  auto* message = Top<PopupMessage>();
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->txtNote->text, Text("Message/Purchase_Failed"));
  // Were the text missing, both sides of the comparison above could be empty and still match.
  EXPECT_FALSE(message->txtNote->text.empty());
  EXPECT_EQ(Coins(), coins);
  // A failed purchase leaves the card on sale, so the player can try again.
  EXPECT_TRUE(card.shown());
}

TEST_F(VideoRewardTest, ABoughtCardCreditsItsPackAndNeverShowsAgain) {
  SetLevel(DataLoader::LevelUnlock("StarterPack"));
  auto* popup = OpenGift(0);
  ASSERT_NE(popup, nullptr);
  auto& card = *popup->starterPacks[2];
  ASSERT_TRUE(card.shown());
  const int coins = Coins();
  store->SetNextOutcome(Outcome::Ok);
  card.btnBuy->onClick.Invoke();
  Step(5);
  // The first value of a pack is its coin amount.
  EXPECT_EQ(Coins(), coins + DataLoader::StarterPacks[2].ValueItems[0]);
  EXPECT_FALSE(card.shown());
  EXPECT_TRUE(IsOpen("Popups/PopupVipDetail"));
  // The starter offer of the same pack is a sale of its own.
  EXPECT_FALSE(ProfileManager::userProfile->Starters[2].isPurchased.Data());
  // The restart shows that the purchase was saved and not just remembered by the open popup. The
  // old popup and card must not be used after it, so the popup is opened anew.
  Restart();
  WaitForMenu();
  popup = OpenGift(0);
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->starterPacks[2]->shown());
  // Only the bought card goes; its neighbour is still within its own three days.
  EXPECT_TRUE(popup->starterPacks[1]->shown());
}

}  // namespace
