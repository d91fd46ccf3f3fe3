// The menu scene opened as the game opens it: its start (the pending life, the lives maximum),
// the opening after the splash screen, the locked feature buttons, the back key, and the
// settings and language popups it leads to.
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "flow/FlowFixture.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/settings/PopupSetting.h"
#include "flow/popups/settings/PopupSettingLanguage.h"
#include "flow/scenes/SplashScreen.h"
#include "flow/scenes/menu/MenuScene.h"
#include "kit/audio/AudioAssistant.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/UserProfile.h"
#include "kit/time/LifeSystemTask.h"

namespace {

using flow_test::FlowFixture;

// Steps the game frame by frame and checks what the menu leaves in the scene, the popup stack and
// the stored preferences. Tests about the menu's start boot elsewhere first, change the profile,
// and then load the menu, because its start acts on those values. The others call OpenMenu, press
// buttons through Click, and read the outcome with Top or ToastText. Each helper asks for the
// current scene anew, so it still works after a scene change.
class MenuSceneTest : public FlowFixture {
 protected:
  MenuScene* menu() { return dynamic_cast<MenuScene*>(scene()); }
  // The menu opened directly, ready for the player.
  void OpenMenu() {
    Boot("MenuScene");
    ASSERT_NE(menu(), nullptr);
    // The wait is bounded: a menu that never becomes ready fails the next check after 600 frames
    // instead of hanging the run.
    for (int i = 0; i < 600 && !menu()->isInit; ++i) Step();
    // ASSERT macros need a void function, and a failure here leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE(menu()->isInit);
  }
  engine::Button* ButtonNamed(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->GetComponent<engine::Button>() : nullptr;
  }
  void Click(const std::string& name) {
    engine::Button* b = ButtonNamed(name);
    ASSERT_NE(b, nullptr) << name;
    // Runs the button's handlers directly, with no tap position involved; the frames after it let
    // a popup or toast appear.
    b->onClick.Invoke();
    Step(3);
  }
  template <class T>
  T* Top() {
    // The last open popup is the top one. The result is null when none is open and also when the
    // top one is of another type.
    auto open = scene()->currentPopups();
    return open.empty() ? nullptr : dynamic_cast<T*>(open.back());
  }
  std::string ToastText() {
    return scene()->toast.IsPresent() && scene()->toast->txtToast.IsPresent() ? scene()->toast->txtToast->text : "";
  }
};

TEST_F(MenuSceneTest, APendingLifeBurnsOnceAndLowersTheStreak) {
  Boot();
  ProfileManager::userProfile->SetLiveDown(true);
  ProfileManager::hotStreakProfile->_enable.setValue(true);
  ProfileManager::hotStreakProfile->_winStreak.setValue(3);
  // Read before the menu loads, since its start is what takes the life.
  const int lives = user()->Item(ItemID::life);
  gm()->LoadScene("MenuScene");
  Step(3);
  ASSERT_NE(menu(), nullptr);
  EXPECT_EQ(user()->Item(ItemID::life), lives - 1);
  EXPECT_FALSE(ProfileManager::userProfile->LiveDown());
  // Only a drop below 3 is required, so the size of the penalty can change without breaking this
  // test.
  EXPECT_LT(ProfileManager::hotStreakProfile->WinStreak(), 3);
  // A second visit of the menu takes nothing more.
  gm()->LoadScene("StartScene");
  Step(3);
  gm()->LoadScene("MenuScene");
  Step(3);
  EXPECT_EQ(user()->Item(ItemID::life), lives - 1);
}

TEST_F(MenuSceneTest, LivesAboveTheMaximumAreClippedToTheLivesSlotNotToFive) {
  Boot();
  user()->SetItem(ItemID::lifeslot, 7);
  user()->SetItem(ItemID::life, 9);
  gm()->LoadScene("MenuScene");
  Step(3);
  // With 7 slots, 9 lives become 7; a fixed cap of five would give 5 and fail here.
  EXPECT_EQ(user()->Item(ItemID::life), 7);
}

TEST(MenuOpeningTest, TheInterfaceFollowsAfterTheDelayOrAtTheClipsEndWhicheverIsFirst) {
  // The smaller of the clip length and 2.35 s wins: a 3.0 s clip gives 2.35, a 1.2 s clip gives
  // 1.2.
  EXPECT_FLOAT_EQ(MenuScene::ShowUiAfter(3.0f), 2.35f);
  EXPECT_FLOAT_EQ(MenuScene::ShowUiAfter(1.2f), 1.2f);
}

TEST_F(MenuSceneTest, AfterTheSplashTheOpeningPlaysAndTheMenuBecomesUsable) {
  engine::PlayerPrefs::SetInt(SplashScreen::kFirstOpenKey, 1);  // not the first run: no intro
  Boot("SplashScreen");
  ASSERT_TRUE(StepUntilScene("MenuScene"));
  Step(2);
  ASSERT_NE(menu(), nullptr);
  // The background's show clip is shorter than 2.35 s: the interface shows at its end.
  ASSERT_TRUE(menu()->isRunOpen);
  int frames = 0;
  while (!menu()->isInit && frames < 600) {
    Step();
    ++frames;
  }
  EXPECT_TRUE(menu()->isInit);
  // 60 * 2.35 is 141 frames, so the menu must be ready before the full delay could have passed.
  EXPECT_LT(frames, int(60 * 2.35));
}

TEST_F(MenuSceneTest, ALockedButtonNamesItsUnlockLevel) {
  OpenMenu();
  Click("BtnSpin");
  EXPECT_EQ(ToastText(), "Unlocks at level 12");
  // The handler of a locked button still runs, but it ends in the toast and opens nothing.
  EXPECT_TRUE(scene()->popups().empty());
}

TEST_F(MenuSceneTest, BackWithNoPopupOpensTheQuitPopupAndBackAgainClosesIt) {
  OpenMenu();
  engine::Input::InjectKey(engine::Key::Escape);
  Step(3);
  ASSERT_EQ(scene()->currentName(), std::vector<std::string>{"Popups/PopupQuitMenu"});
  engine::Input::InjectKey(engine::Key::Escape);
  // Closing takes time, so the popup is given 1.5 s to leave the list.
  StepSeconds(1.5);
  EXPECT_TRUE(scene()->popups().empty());
}

TEST_F(MenuSceneTest, MusicSwitchGoesToSilenceWithItsStrikeLineThenToFull) {
  OpenMenu();
  // A volume between the ends shows that the switch does not restore the earlier value: 0.4 goes
  // to 0, then to 1.
  AudioAssistant::SetMusicVolume(0.4f);
  Click("BtnSetting");
  auto* settings = Top<PopupSetting>();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->musicDisableLine->activeSelf());
  settings->musicBtn->onClick.Invoke();
  EXPECT_EQ(AudioAssistant::musicVolume(), 0.f);
  EXPECT_TRUE(settings->musicDisableLine->activeSelf());
  settings->musicBtn->onClick.Invoke();
  EXPECT_EQ(AudioAssistant::musicVolume(), 1.f);
  EXPECT_FALSE(settings->musicDisableLine->activeSelf());
  // The -1 default tells a missing key from a stored volume.
  EXPECT_EQ(engine::PlayerPrefs::GetFloat("Music Volume", -1), 1.f);
}

TEST_F(MenuSceneTest, ChoosingKoreanStoresItAndRestartsTheMenuInKorean) {
  OpenMenu();
  Click("BtnSetting");
  ASSERT_NE(Top<PopupSetting>(), nullptr);
  // In the settings popup, moreGameBtn is the button that leads to the languages.
  Top<PopupSetting>()->moreGameBtn->onClick.Invoke();
  Step(3);
  auto* languages = Top<PopupSettingLanguage>();
  ASSERT_NE(languages, nullptr);
  Click("LangKorea");
  // Picking a language changes only the popup's own selection; the confirm button below stores and
  // applies it.
  EXPECT_EQ(languages->langSelected, GameManager::Language::Korea);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameManager::kLanguageKey, -1), -1);  // nothing stored before confirming
  // The menu made again may take the old one's address: ask whether the old one is gone.
  const engine::Ref<MenuScene> before = menu();
  languages->btnSelected->onClick.Invoke();
  Step(3);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameManager::kLanguageKey, -1), 5);
  EXPECT_EQ(gm()->language, GameManager::Language::Korea);
  ASSERT_NE(menu(), nullptr);
  EXPECT_FALSE(before.IsPresent()) << "the menu was made again";
  EXPECT_EQ(gm()->GetText("Button/Play"), "플레이");
  engine::GameObject* play = engine::GameObject::Find("BtnPlay");
  ASSERT_NE(play, nullptr);
  // Reads the label in the rebuilt scene as well, since a right text table alone would not prove
  // that the button uses it.
  EXPECT_EQ(play->transform()->Find("Text")->gameObject()->GetComponent<engine::Label>()->text, "플레이");
}

TEST_F(MenuSceneTest, ConfirmingTheCurrentLanguageOnlyClosesThePopup) {
  OpenMenu();
  Click("BtnSetting");
  Top<PopupSetting>()->moreGameBtn->onClick.Invoke();
  Step(3);
  auto* languages = Top<PopupSettingLanguage>();
  ASSERT_NE(languages, nullptr);
  const engine::Ref<MenuScene> before = menu();
  // No language was picked first, so the selection is still the current one.
  languages->btnSelected->onClick.Invoke();
  StepSeconds(1.5);
  EXPECT_TRUE(before.IsPresent()) << "the menu is the one it was";
  EXPECT_EQ(menu(), before.get());
  // Only the language popup closes; the settings popup beneath it stays open.
  EXPECT_EQ(scene()->currentName(), std::vector<std::string>{"Popups/PopupSetting"});
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameManager::kLanguageKey));
}

}  // namespace
