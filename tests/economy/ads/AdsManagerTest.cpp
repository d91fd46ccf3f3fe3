// The ads service over the local ad client: what reaches the caller, when, and what is counted.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/ads/AdsManager.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalRemoteConfig.h"
#include "support/ServicesUp.h"
#include "engine/services/RemoteConfig.h"
#include "flow/services/AdService.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserProfile.h"
#include "support/TestWorld.h"

namespace {

using engine::services::LocalAdNetwork;

// Runs the ads service frame by frame over a local ad client and local remote settings, and checks
// what callers hear, what the profile counts and when interstitials load. SetUp puts the local
// services in place, zeroes the video counters and creates the component. Each test then sets an
// outcome or a remote value, makes a request and steps the world, because a video's result comes
// in a later frame. The focus flag is static and outlives a test, so TearDown sets it back.
class AdsManagerTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The local services go in before the component is created, because its first frames already
    // attempt an interstitial load.
    network = UseLocal<engine::services::AdNetwork, LocalAdNetwork>();
    config = UseLocal<engine::services::RemoteConfig, engine::services::LocalRemoteConfig>();
    ProfileManager::init("password", "salt-of-test", 7);
    morvi_test::StartAnalytics(nullptr);  // remote settings are read once the services are up
    ProfileManager::userProfile->SetVideoAdCounter(0);
    ProfileManager::userProfile->SetTotalWatchedVideoAds(0);
    ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    // The service starts and makes its first interstitial attempt (none: the switch is off).
    Step(2);
  }
  void TearDown() override {
    AdsManager::applicationHasFocus = true;
    WorldTest::TearDown();
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(1.f / 60.f);
  }
  // Rounds to whole frames at 60 a second: 4.5 s gives int(270.5) = 270. The added half keeps a
  // product just under a whole number from losing a frame.
  void StepSeconds(float seconds) { Step(int(seconds * 60 + 0.5f)); }

  LocalAdNetwork* network = nullptr;
  engine::services::LocalRemoteConfig* config = nullptr;
  AdsManager* ads = nullptr;
};

struct VideoCase {
  const char* name;
  LocalAdNetwork::Outcome outcome;
  bool rewarded;
};

class AdsVideoTest : public AdsManagerTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(AdsVideoTest, TheCallerHearsOnceAndOnlyAWatchedVideoCounts) {
  network->SetNextOutcome(GetParam().outcome);
  std::vector<bool> heard;
  ads->ShowRewardBasedVideo([&](bool rewarded) { heard.push_back(rewarded); });
  Step(10);
  // Exactly one answer: a second call of the callback fails here too, and the assert stops the
  // test before heard[0] is read from an empty vector.
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0], GetParam().rewarded);
  const int counted = GetParam().rewarded ? 1 : 0;
  EXPECT_EQ(ProfileManager::userProfile->VideoAdCounter(), counted);
  EXPECT_EQ(ProfileManager::userProfile->TotalWatchedVideoAds(), counted);
  // The next request is not decided by the earlier outcome.
  heard.clear();
  // No outcome is set this time, so the local network goes back to a rewarded video, even after
  // the closed and unavailable cases.
  ads->ShowRewardBasedVideo([&](bool rewarded) { heard.push_back(rewarded); });
  Step(10);
  EXPECT_EQ(heard, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdsVideoTest,
                         testing::Values(VideoCase{"rewarded", LocalAdNetwork::Outcome::Rewarded, true},
                                         VideoCase{"closed", LocalAdNetwork::Outcome::Closed, false},
                                         VideoCase{"unavailable", LocalAdNetwork::Outcome::Unavailable, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsManagerTest, ASecondRequestFirstAnswersTheEarlierCallerWithFalse) {
  std::vector<std::string> heard;
  ads->ShowRewardBasedVideo([&](bool r) { heard.push_back(std::string("first ") + (r ? "true" : "false")); });
  ads->ShowRewardBasedVideo([&](bool r) { heard.push_back(std::string("second ") + (r ? "true" : "false")); });
  // Checked before any step: the earlier caller gets its false inside the second call, while the
  // second caller's own result still needs frames.
  EXPECT_EQ(heard, std::vector<std::string>{"first false"});
  Step(10);
  EXPECT_EQ(heard, (std::vector<std::string>{"first false", "second true"}));
}

TEST_F(AdsManagerTest, AResultWaitsForTheFocus) {
  int heard = 0;
  AdsManager::applicationHasFocus = false;
  ads->ShowRewardBasedVideo([&](bool) { ++heard; });
  // Three times the ten frames that are enough in the other tests, so the silence comes from the
  // missing focus and not from a short wait.
  Step(30);
  EXPECT_EQ(heard, 0);
  AdsManager::applicationHasFocus = true;
  Step(2);
  EXPECT_EQ(heard, 1);
}

TEST_F(AdsManagerTest, FailedInterstitialLoadsAreRetriedAfterAGrowingDelay) {
  config->SetActiveValue("show_inter", "1");
  // The next two loads fail and the third succeeds, which gives one wait of each length.
  network->failInterstitialLoads = 2;
  const int before = network->interstitialLoads;
  ads->RequestInterstitial();  // fails: the routine waits 5 s, then 10 s
  Step(2);
  EXPECT_EQ(network->interstitialLoads, before + 1);
  // The clock is now at about 4.53 s, short of the 5 s wait; the next second takes it past.
  StepSeconds(4.5f);
  EXPECT_EQ(network->interstitialLoads, before + 1);
  StepSeconds(1);
  EXPECT_EQ(network->interstitialLoads, before + 2);
  // The 10 s wait began at about 5 s and ends at about 15 s. This step reaches about 14.5 s, and
  // the one after it about 16 s.
  StepSeconds(9);
  EXPECT_EQ(network->interstitialLoads, before + 2);
  StepSeconds(1.5f);
  EXPECT_EQ(network->interstitialLoads, before + 3);
  EXPECT_TRUE(network->IsInterstitialReady());
  int closed = 0;
  ads->ShowInterstitial([&] { ++closed; });
  Step(10);
  EXPECT_EQ(closed, 1);
  // After a shown interstitial the next load is asked for at once.
  EXPECT_EQ(network->interstitialLoads, before + 4);
}

TEST_F(AdsManagerTest, NoInterstitialLoadsForABuyerOrWithoutTheRemoteSwitch) {
  const int before = network->interstitialLoads;
  ads->RequestInterstitial();
  EXPECT_EQ(network->interstitialLoads, before);
  config->SetActiveValue("show_inter", "1");
  // The switch is on by now, so only the purchase flag can still stop the load.
  ProfileManager::userProfile->SetIsBuyIAP(true);
  ads->RequestInterstitial();
  EXPECT_EQ(network->interstitialLoads, before);
  int closed = 0;
  ads->ShowInterstitial([&] { ++closed; });
  EXPECT_EQ(closed, 1);  // nothing loaded: the caller goes on at once
}

TEST_F(AdsManagerTest, TheEndPopupCadence) {
  config->SetActiveValue("level_show_inter", "3");
  AdService& service = AdService::Get();
  EXPECT_EQ(&service, static_cast<AdService*>(ads));
  service.CountLevel = 0;
  EXPECT_FALSE(service.CountEndPopupAndCheckDue(5));  // level 5: never due
  EXPECT_FALSE(service.CountEndPopupAndCheckDue(5));
  EXPECT_FALSE(service.CountEndPopupAndCheckDue(5));
  // Counting starts again from zero, so the calls for level 5 cannot shift the cadence: with the
  // setting at 3, the third call for level 6 is due.
  service.CountLevel = 0;
  EXPECT_FALSE(service.CountEndPopupAndCheckDue(6));
  EXPECT_FALSE(service.CountEndPopupAndCheckDue(6));
  EXPECT_TRUE(service.CountEndPopupAndCheckDue(6));
}

}  // namespace
