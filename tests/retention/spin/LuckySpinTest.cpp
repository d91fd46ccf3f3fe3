// The lucky spin: the weighted draw (a weight of 0 is never drawn, sector 0 when all are 0), the
// prizes past a table's entries and the locked ones paid in coins, a missing table, and the
// popup in the game: the free spin, two video spins and the 600 s cool-down, which is stored when
// it starts and ends rather than every second.
#include <gtest/gtest.h>

#include <set>

#include "economy/items/PopupVideoX2.h"
#include "engine/Random.h"
#include "engine/services/LocalAdNetwork.h"
#include "kit/GameConfig.h"
#include "kit/profile/SpinProfile.h"
#include "retention/RetentionFixture.h"
#include "retention/spin/PopupSpin.h"
#include "retention/spin/SpinData.h"

namespace {

using retention_test::RetentionFixture;

SpinProfile& Profile() { return *ProfileManager::spinProfile; }

SpinData Wheel(std::vector<std::pair<Item, float>> entries) {
  SpinData data;
  data.spinItemArrays.push_back({});
  for (auto& [item, rate] : entries) data.spinItemArrays[0].spinItems.push_back({item, rate});
  return data;
}

class LuckySpinTest : public RetentionFixture {
 protected:
  PopupVideoX2* Reward() {
    for (Popup* p : scene()->currentPopups())
      if (auto* x2 = dynamic_cast<PopupVideoX2*>(p)) return x2;
    return nullptr;
  }
  // One turn of the wheel to its reward popup, which is then collected.
  void SpinOnce(PopupSpin* spin) {
    spin->Run();
    StepSeconds(SpinData::Shared().SpinTime() + 1);
    PopupVideoX2* x2 = Reward();
    ASSERT_NE(x2, nullptr);
    x2->OnCollect();
    StepSeconds(1);
  }
};

TEST_F(LuckySpinTest, TheDrawFollowsTheWeightsAndNeverAZeroOne) {
  Boot();
  StandAt(20);
  struct Case {
    std::vector<float> rates;
    std::vector<int> possible;
  };
  const Case cases[] = {
      {{0, 5, 0, 5, 0, 0}, {1, 3}}, {{1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5}}, {{0, 0, 0}, {0}}, {{0, 0, 7}, {2}}};
  engine::Random::InitState(7);
  for (const Case& c : cases) {
    std::vector<std::pair<Item, float>> entries;
    for (float r : c.rates) entries.push_back({{ItemID::coin, 5}, r});
    SpinData data = Wheel(entries);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(data.RandomItemId(1));
    EXPECT_EQ(seen, std::set<int>(c.possible.begin(), c.possible.end()));
  }
}

TEST_F(LuckySpinTest, PrizesPastTheTableAreTenCoinsAndLockedOnesTheirPrice) {
  Boot();
  StandAt(2);  // the rocket start booster opens at level 3 and costs 90 coins
  SpinData data = Wheel({{{ItemID::RocketStartBooster, 2}, 1}, {{ItemID::BreakNChips, 1}, 1}});
  EXPECT_EQ(data.GetItem(0).id, ItemID::coin);
  EXPECT_EQ(data.GetItem(0).value, 180);
  EXPECT_EQ(data.GetItem(1).id, ItemID::BreakNChips);
  EXPECT_EQ(data.GetItem(5).id, ItemID::coin);
  EXPECT_EQ(data.GetItem(5).value, 10);
  // A table in use that does not exist: the first, said once.
  CaptureLog();
  data.spinArrayId = 4;
  EXPECT_EQ(data.GetItem(1).id, ItemID::BreakNChips);
  EXPECT_EQ(data.GetItem(0).value, 180);
  EXPECT_EQ(CountLogged("spin table 4 does not exist"), 1);
}

TEST_F(LuckySpinTest, FreeThenTwoVideoSpinsStartTheCoolDown) {
  Boot();
  StandAt(20);
  auto* spin = Open<PopupSpin>();
  ASSERT_NE(spin, nullptr);
  EXPECT_FALSE(spin->imgVideo->activeSelf());
  const int coins = user()->Item(ItemID::coin);
  spin->Run();
  Step();
  EXPECT_TRUE(spin->isRunning());
  spin->Close();  // refused while the wheel turns
  Step();
  EXPECT_FALSE(spin->closing());
  StepSeconds(SpinData::Shared().SpinTime() + 1);
  PopupVideoX2* x2 = Reward();
  ASSERT_NE(x2, nullptr);
  // Paid with the spin's use, before the reward popup is collected.
  EXPECT_FALSE(Profile().IsFree());
  const Item prize = SpinData::Shared().GetItem(SpinData::Shared().itemId);
  if (prize.id == ItemID::coin) {
    EXPECT_EQ(user()->Item(ItemID::coin), coins + prize.value);
  }
  spin->Run();  // no second turn while the reward shows
  EXPECT_FALSE(spin->isRunning());
  x2->OnCollect();
  StepSeconds(1);
  EXPECT_TRUE(spin->imgVideo->activeSelf());
  EXPECT_EQ(Profile().GetCount(), 0);

  SpinOnce(spin);
  EXPECT_EQ(Profile().GetCount(), 1);
  EXPECT_FALSE(Profile().IsCoolingDown());
  SpinOnce(spin);
  // 600 s from the second video spin (a second or two of it gone by now), shown as minutes.
  EXPECT_EQ(Profile().CoolDown.Data(), GameConfig::SpinCoolDown);
  EXPECT_GE(Profile().GetCoolDown(), GameConfig::SpinCoolDown - 2);
  EXPECT_EQ(PopupSpin::CoolDownText(600), "10:00");
  EXPECT_EQ(spin->txtSpin->text, PopupSpin::CoolDownText(Profile().GetCoolDown()));
  EXPECT_FALSE(spin->btnSpin->interactable);
  StepSeconds(5);
  EXPECT_LE(Profile().GetCoolDown(), 596);
  EXPECT_EQ(spin->txtSpin->text, PopupSpin::CoolDownText(Profile().GetCoolDown()));
  // Stored when it started, not at each second.
  EXPECT_EQ(Profile().CoolDown.Data(), 600);
  Profile().SetCoolDown(1);
  StepSeconds(1.5);
  EXPECT_FALSE(Profile().IsCoolingDown());
  EXPECT_EQ(Profile().CoolDown.Data(), 0);
  EXPECT_EQ(Profile().GetCount(), 0);
  EXPECT_TRUE(spin->btnSpin->interactable);
  EXPECT_TRUE(spin->imgVideo->activeSelf());
}

TEST_F(LuckySpinTest, AnUnwatchedVideoGivesNoSpin) {
  Boot();
  StandAt(20);
  Profile().SetFree(false);
  auto* local = dynamic_cast<engine::services::LocalAdNetwork*>(&engine::services::AdNetwork::Get());
  ASSERT_NE(local, nullptr);
  local->SetNextOutcome(engine::services::LocalAdNetwork::Outcome::Closed);
  auto* spin = Open<PopupSpin>();
  ASSERT_NE(spin, nullptr);
  spin->Run();
  StepSeconds(1);
  EXPECT_FALSE(spin->isRunning());
  EXPECT_TRUE(spin->btnSpin->interactable);
  EXPECT_EQ(Profile().GetCount(), 0);
}

}  // namespace
