// The level-reward chests: the next chest skips those below a chest reached, the menu button's
// label and bar, wins in the wrong state, and the table read from the shipped resource with the
// player's states kept apart (a corrected table reaches a player who has a copy; unreadable
// states or copies give the shipped table).
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "retention/RetentionFixture.h"
#include "retention/chests/ButtonLevelReward.h"
#include "retention/chests/LevelRewardManager.h"

namespace {

using retention_test::RetentionFixture;
using State = LevelReward::Reward::State;

LevelReward Table(std::vector<int> levels) {
  LevelReward t;
  for (int l : levels) {
    LevelReward::Reward r;
    r.level = l;
    r.itemData.Add(ItemID::coin, l * 10);
    t.rewards.push_back(r);
  }
  return t;
}

class LevelRewardTest : public RetentionFixture {
 protected:
  LevelRewardManager& Manager() { return LevelRewardManager::instance(); }
};

TEST_F(LevelRewardTest, TheNextChestSkipsThoseBelowAChestReached) {
  Boot();
  Manager().levelReward = Table({5, 10, 15});
  EXPECT_EQ(Manager().LevelHasGift(), 5);
  Manager().AchieveReward(10);
  EXPECT_EQ(Manager().LevelHasGiftDone(), 10);
  EXPECT_TRUE(Manager().ClaimReward(10));
  EXPECT_FALSE(Manager().ClaimReward(10));  // claimed once
  EXPECT_EQ(Manager().LevelHasGiftDone(), -1);
  EXPECT_EQ(Manager().LevelHasGift(), 15);  // level 5, never won, is not offered again
  Manager().AchieveReward(5);
  EXPECT_EQ(Manager().LevelHasGiftDone(), 5);
  // A win in the wrong state changes nothing and says why.
  CaptureLog();
  Manager().AchieveReward(10);
  EXPECT_EQ(Manager().GetReward(10)->state, State::Claimed);
  EXPECT_EQ(CountLogged("Reward Claimed"), 1);
  Manager().AchieveReward(7);  // no chest there
  EXPECT_EQ(CountLogged("User duoc reward o level 7"), 0);
}

TEST_F(LevelRewardTest, TheButtonNamesTheNextChestWithTheWayThere) {
  Boot();
  StandAt(7);
  Manager().levelReward = Table({5, 10, 15});
  Manager().SetClaimedLevelIndexs({5});
  auto* go = engine::GameObject::Create("Button");
  auto* label = engine::GameObject::Create("Label", go->transform())->AddComponent<engine::Label>();
  auto* bar = engine::GameObject::Create("Bar", go->transform())->AddComponent<engine::Image>();
  auto* button = go->AddComponent<ButtonLevelReward>();
  button->txtLevelReward = label;
  button->imgProgress = bar;
  button->OnReset();
  EXPECT_EQ(label->text, "Lv.10");
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.6f);
  Manager().AchieveReward(15);
  button->OnReset();
  EXPECT_EQ(label->text, "Lv.15");
  Manager().levelReward = Table({});
  button->OnReset();
  EXPECT_EQ(label->text, "");
  EXPECT_FLOAT_EQ(bar->fillAmount, 0);
}

TEST_F(LevelRewardTest, ContentsComeFromTheShippedTableAndStatesFromTheStore) {
  Boot();
  // An earlier version's copy, with old contents and the player's states.
  LevelReward old = Table({5, 10});
  old.rewards[0].state = State::Claimed;
  old.rewards[1].state = State::Achieve;
  old.rewards[1].itemData.ValueItems[0] = 1;
  engine::PlayerPrefs::SetString(LevelRewardManager::path, old.ToJson());
  Manager().Load();
  ASSERT_NE(Manager().GetReward(10), nullptr);
  EXPECT_EQ(Manager().GetReward(5)->state, State::Claimed);
  EXPECT_EQ(Manager().GetReward(10)->state, State::Achieve);
  EXPECT_EQ(Manager().GetReward(10)->itemData.ValueItems[0], 80);  // the shipped contents
  // The states are stored apart, in the ciphered store, and read back at the next start.
  Manager().ClaimReward(10);
  Restart();
  LevelRewardManager::instance().Load();
  EXPECT_EQ(LevelRewardManager::instance().GetReward(10)->state, State::Claimed);
  EXPECT_EQ(LevelRewardManager::instance().LevelHasGift(), 15);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(LevelRewardManager::kStatesKey));  // ciphered key
}

TEST_F(LevelRewardTest, UnreadableStatesOrCopiesGiveTheShippedTable) {
  Boot();
  CaptureLog();
  engine::PlayerPrefs::SetString(LevelRewardManager::path, "{not json");
  Manager().Load();
  EXPECT_EQ(Manager().LevelHasGift(), 5);
  EXPECT_EQ(CountLogged("stored copy of the level-reward table does not read"), 1);
  Manager().AchieveReward(5);
  LevelRewardManager::Drop();
  {
    StringProfileData states{LevelRewardManager::kStatesKey, ""};
    states.setValue("[1,2");
  }
  Manager().Load();
  EXPECT_EQ(Manager().LevelHasGiftDone(), -1);
  EXPECT_GE(Manager().levelReward.rewards.size(), 3u);
  EXPECT_EQ(CountLogged("level-reward states do not read"), 1);
}

TEST_F(LevelRewardTest, TheJsonFormKeepsItsMemberOrder) {
  LevelReward t = Table({5});
  t.rewards[0].state = State::Achieve;
  EXPECT_EQ(t.ToJson(), R"({"rewards":[{"level":5,"itemData":{"IDItems":[0],"ValueItems":[50]},"state":1}]})");
  std::string error;
  EXPECT_FALSE(
      LevelReward::FromJson(R"({"rewards":[{"level":5,"itemData":{"IDItems":[0,0],"ValueItems":[1,2]}}]})", error));
  EXPECT_NE(error.find("twice"), std::string::npos);
}

}  // namespace
