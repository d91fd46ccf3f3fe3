// The star chest in the booted game: the chest's contents (two boosters that differ, then 8
// coins), a claim that keeps the stars beyond the requirement, the stars of a won level flying
// into the menu's chest one by one, each counted once even when the game dies mid-way, and the
// first full chest that opens by itself, once.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "economy/items/PopupVideoX2.h"
#include "engine/Random.h"
#include "flow/scenes/menu/MenuScene.h"
#include "retention/RetentionFixture.h"
#include "retention/chests/PopupStarChest.h"
#include "retention/chests/StarChestButton.h"
#include "retention/chests/StarChestManager.h"

namespace {

using retention_test::RetentionFixture;
using State = StarChestManager::State;

StarChestManager& Chest() { return StarChestManager::Instance(); }

class StarChestTest : public RetentionFixture {
 protected:
  template <class T>
  T* Top() {
    const auto open = scene()->currentPopups();
    return open.empty() ? nullptr : dynamic_cast<T*>(open.back());
  }
  void ToMenuAt(int level) {
    Boot();
    StandAt(level);
    gm()->LoadScene(MenuScene::kSceneName);
    ASSERT_TRUE(StepUntilScene(MenuScene::kSceneName));
  }
  StarChestButton* Button() {
    for (engine::GameObject* go : engine::World::Get().objects())
      if (go && !go->isTemplate())
        if (auto* b = go->GetComponent<StarChestButton>()) return b;
    return nullptr;
  }
};

TEST_F(StarChestTest, TwoDifferentBoostersAndEightCoins) {
  engine::Random::InitState(3);
  for (int i = 0; i < 200; ++i) {
    const ItemData c = PopupStarChest::Contents();
    ASSERT_EQ(c.size(), 3u);
    EXPECT_NE(c.IDItems[0], c.IDItems[1]);
    for (int k = 0; k < 2; ++k) {
      EXPECT_GE(c.IDItems[size_t(k)], int(ItemID::RocketStartBooster));
      EXPECT_LE(c.IDItems[size_t(k)], int(ItemID::RandomPaintBooster));
      EXPECT_EQ(c.ValueItems[size_t(k)], 1);
    }
    EXPECT_EQ(c.IDItems[2], int(ItemID::coin));
    EXPECT_EQ(c.ValueItems[2], 8);
  }
}

TEST_F(StarChestTest, AClaimOfTwelveStarsWithTenRequiredLeavesTwo) {
  Boot();
  StandAt(12);
  Chest().SetStar(12);
  ASSERT_EQ(Chest().state, State::Achieve);
  const int coins = user()->Item(ItemID::coin);
  auto* popup = Open<PopupStarChest>();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  StepSeconds(2);
  ASSERT_EQ(popup->dealt.size(), 3u);
  std::map<ItemID, int> before;
  for (int id : popup->dealt.IDItems) before[ItemID(id)] = user()->Item(ItemID(id));
  popup->Claim();
  // Paid and taken out of the chest together, before the reward popup is collected.
  EXPECT_EQ(Chest().Star(), 2);
  EXPECT_EQ(Chest().state, State::Doing);
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 8);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_EQ(user()->Item(ItemID(popup->dealt.IDItems[i])), before[ItemID(popup->dealt.IDItems[i])] + 1);
  popup->Claim();  // a second press pays nothing
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 8);
  Step(3);
  auto* x2 = Top<PopupVideoX2>();
  ASSERT_NE(x2, nullptr);
  x2->OnCollect();
  StepSeconds(2);
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 8);
  EXPECT_TRUE(scene()->currentPopups().empty());
  // What a restart reads.
  Kill();
  EXPECT_EQ(Chest().Star(), 2);
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 8);
}

TEST_F(StarChestTest, ALockedChestHoldsNoStars) {
  Boot();
  StandAt(3);  // the chest opens above level 3
  Chest().SetStar(5);
  EXPECT_EQ(Chest().Star(), 0);
  EXPECT_EQ(Chest().state, State::Lock);
  StandAt(4);
  Chest().SetStar(5);
  EXPECT_EQ(Chest().state, State::Doing);
}

TEST_F(StarChestTest, TheWonStarsFlyInOneByOneAndEachCountsOnceAcrossADeath) {
  Boot();
  StandAt(10);
  Chest().SetStar(4);
  Chest().SetStarUp(3);
  gm()->LoadScene(MenuScene::kSceneName);
  ASSERT_TRUE(StepUntilScene(MenuScene::kSceneName));
  // Play waits while stars are on their way.
  MenuScene::Instance()->OnStart();
  Step();
  EXPECT_TRUE(scene()->currentPopups().empty());
  for (int i = 0; i < 600 && Chest().StarUp() == 3; ++i) Step();
  EXPECT_EQ(Chest().Star(), 5);
  EXPECT_EQ(Chest().StarUp(), 2);
  // The game dies between two landings: the stars left fly again, none is counted twice.
  Kill();
  EXPECT_EQ(Chest().Star() + Chest().StarUp(), 7);
  gm()->LoadScene(MenuScene::kSceneName);
  ASSERT_TRUE(StepUntilScene(MenuScene::kSceneName));
  StepSeconds(6);
  EXPECT_EQ(Chest().Star(), 7);
  EXPECT_EQ(Chest().StarUp(), 0);
  ASSERT_NE(Button(), nullptr);
  EXPECT_EQ(Button()->starCount->text, "7/10");
  EXPECT_TRUE(scene()->currentPopups().empty());
}

TEST_F(StarChestTest, TheFirstFullChestOpensByItselfOnce) {
  Boot();
  StandAt(10);
  Chest().SetStar(9);
  Chest().SetStarUp(2);
  gm()->LoadScene(MenuScene::kSceneName);
  ASSERT_TRUE(StepUntilScene(MenuScene::kSceneName));
  StepSeconds(6);
  auto* popup = Top<PopupStarChest>();
  ASSERT_NE(popup, nullptr);
  popup->Open();
  StepSeconds(2);
  popup->Claim();
  EXPECT_EQ(Chest().Star(), 1);
  Step(3);
  ASSERT_NE(Top<PopupVideoX2>(), nullptr);
  Top<PopupVideoX2>()->OnCollect();
  StepSeconds(2);
  EXPECT_TRUE(scene()->currentPopups().empty());
  // Full again: it waits for a tap now.
  Chest().SetStarUp(9);
  gm()->LoadScene(MenuScene::kSceneName);
  ASSERT_TRUE(StepUntilScene(MenuScene::kSceneName));
  StepSeconds(8);
  EXPECT_EQ(Chest().Star(), 10);
  EXPECT_TRUE(scene()->currentPopups().empty());
  Button()->OnClick();
  Step(3);
  EXPECT_NE(Top<PopupStarChest>(), nullptr);
}

}  // namespace
