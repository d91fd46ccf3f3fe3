// The menu's feature locks by level in the booted game: the locked and open looks of both modes,
// the unlock clip with its sound played once per feature and counted while it runs, and the
// unlock-all switch.
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "flow/scenes/menu/LockFeature.h"
#include "flow/scenes/menu/MenuScene.h"
#include "retention/RetentionFixture.h"

namespace {

using retention_test::RetentionFixture;

class LockFeatureTest : public RetentionFixture {
 protected:
  // The menu made anew for a player at `level`, stepped until it is ready.
  void MenuAt(int level) {
    StandAt(level);
    gm()->LoadScene("StartScene");
    Step(3);
    gm()->LoadScene("MenuScene");
    for (int i = 0; i < 600 && !(MenuScene::Instance() && MenuScene::Instance()->isInit); ++i) Step();
    ASSERT_NE(MenuScene::Instance(), nullptr);
    ASSERT_TRUE(MenuScene::Instance()->isInit);
  }
  // An object of the menu by its path under the menu ("BtnQuest/Lock"), shown or not.
  engine::GameObject* Find(const std::string& path) {
    MenuScene* menu = MenuScene::Instance();
    if (!menu) return nullptr;
    for (const char* side : {"Canvas/Root/UI/RightUI/", "Canvas/Root/UI/LeftUI/"})
      if (engine::Transform* t = menu->transform()->Find(side + path)) return t->gameObject();
    return nullptr;
  }
  LockFeature* LockOf(const std::string& button) {
    engine::GameObject* go = Find(button);
    return go ? go->GetComponent<LockFeature>() : nullptr;
  }
  bool LockShown(const std::string& button) {
    engine::GameObject* lock = Find(button + "/Lock");
    return lock && lock->activeSelf();
  }
  std::string IconSprite() {
    engine::GameObject* icon = Find("BtnQuest/Icon");
    return icon && icon->GetComponent<engine::Image>() ? icon->GetComponent<engine::Image>()->sprite : "";
  }
  // Steps until no unlock clip runs; the frames it took.
  int StepWhileUnlocking() {
    int frames = 0;
    while (LockFeature::firstOpenCount > 0 && frames < 600) {
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(LockFeatureTest, BelowItsLevelAFeatureShowsItsLockAndItsLockedIcon) {
  Boot();
  MenuAt(5);
  LockFeature* quest = LockOf("BtnQuest");
  ASSERT_NE(quest, nullptr);
  EXPECT_TRUE(quest->isLock());
  EXPECT_EQ(quest->LevelUnLock(), 6);
  EXPECT_TRUE(LockShown("BtnQuest"));
  EXPECT_EQ(IconSprite(), "icon_quest_locked");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("first.unlock.DailyQuest"));
  EXPECT_FALSE(quest->firsCountUp());
}

TEST_F(LockFeatureTest, AtItsLevelAFeatureOpensAndPlaysItsUnlockClipOnce) {
  Boot();
  MenuAt(6);  // daily quests open at 6; the spin stays locked until 12
  EXPECT_FALSE(LockOf("BtnQuest")->isLock());
  EXPECT_EQ(IconSprite(), "icon_quest");
  EXPECT_TRUE(LockOf("BtnSpin")->isLock());
  // The clip starts once the menu is ready, and the other arrivals wait while it runs.
  Step(2);
  EXPECT_GE(LockFeature::firstOpenCount, 1);
  EXPECT_TRUE(LockOf("BtnQuest")->firsCountUp());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("first.unlock.DailyQuest", 0), 1);
  EXPECT_GT(StepWhileUnlocking(), 10);
  EXPECT_EQ(LockFeature::firstOpenCount, 0);
  EXPECT_FALSE(LockShown("BtnQuest")) << "the clip ends with the padlock gone";
  // The next visit of the menu plays nothing.
  MenuAt(6);
  EXPECT_EQ(LockFeature::firstOpenCount, 0);
  EXPECT_FALSE(LockShown("BtnQuest"));
}

TEST_F(LockFeatureTest, LeavingTheMenuMidClipGivesTheCountBack) {
  Boot();
  MenuAt(12);
  EXPECT_GE(LockFeature::firstOpenCount, 2);  // the spin and the quests
  gm()->LoadScene("StartScene");
  Step(3);
  EXPECT_EQ(LockFeature::firstOpenCount, 0);
}

TEST_F(LockFeatureTest, WithUnlockAllEveryFeatureOpensAtLevelOne) {
  Boot();
  gm()->isUnlockAll = true;
  MenuAt(1);
  for (const char* button : {"BtnQuest", "BtnSpin", "BtnPiggy"}) {
    ASSERT_NE(LockOf(button), nullptr) << button;
    EXPECT_FALSE(LockOf(button)->isLock()) << button;
    EXPECT_EQ(LockOf(button)->LevelUnLock(), 1) << button;
  }
  StepWhileUnlocking();
  // The buttons shown once open play their clip (the spin's button is not in the game yet and
  // hides itself once open).
  for (const char* key : {"DailyQuest", "Piggy_Bank"})
    EXPECT_EQ(engine::PlayerPrefs::GetInt(std::string("first.unlock.") + key, 0), 1) << key;
}

}  // namespace
