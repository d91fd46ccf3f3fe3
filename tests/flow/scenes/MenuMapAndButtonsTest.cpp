// The menu's pieces that follow the player's progress, in the real menu scene: the map's ground
// changing at level 51, the vehicle of each level band, the Play button's skin by win-streak
// level, and the update popup's two buttons.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Image.h"
#include "flow/FlowFixture.h"
#include "flow/popups/settings/PopupUpdateNewVersion.h"
#include "flow/scenes/menu/ButtonPlay.h"
#include "flow/scenes/menu/KhiCauMenu.h"
#include "flow/scenes/menu/MenuScene.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "kit/content/Project.h"
#include "kit/profile/HotStreakProfile.h"
#include "kit/profile/MapProfile.h"
#include "support/ScopedEnv.h"

namespace {

using flow_test::FlowFixture;

// Sets the player's progress, streak or update data, opens the real menu or popup and compares
// what is shown with a table of cases. Most tests follow the same path: boot, change the profile,
// load MenuScene, let it settle, then read its components. The profile has to change before the
// scene loads so that the menu opens with those values. The update popup is the exception and
// opens over the booted scene.
class MenuProgressTest : public FlowFixture {
 protected:
  // Null while another scene is running, so tests check it after loading the menu.
  MenuScene* menu() { return dynamic_cast<MenuScene*>(scene()); }
  // The player has finished the levels below `level`; the menu opens and settles.
  void OpenMenuAt(int level) {
    Boot();
    // Level 51 needs scores for levels 1 to 50; level 1 needs none.
    for (int done = 1; done < level; ++done)
      user()->UpdateLevelStatistic(done, [](CurrentUser::LevelStatistic& s) { s.bestScore = 1000; });
    ASSERT_EQ(user()->level(), level);
    gm()->LoadScene("MenuScene");
    Step(3);
    ASSERT_NE(menu(), nullptr);
    StepSeconds(8);  // any map change has played out
    ASSERT_TRUE(menu()->isInit);
  }
  // A missing ground or image gives an empty string, so the comparison fails with a readable
  // message instead of a crash.
  std::string GroundShown() {
    if (!menu()->groundMenu.IsPresent()) return "";
    auto* image = menu()->groundMenu->GetComponent<engine::Image>();
    return image ? image->sprite : "";
  }
};

struct MapCase {
  int level;
  // Maps count from 0, so the second map is stored as 1.
  int map;  // stored after the menu
  const char* ground;
};

class MenuMap : public MenuProgressTest, public testing::WithParamInterface<MapCase> {};

TEST_P(MenuMap, TheSecondMapArrivesAtLevel51AndStays) {
  OpenMenuAt(GetParam().level);
  // The test does not set the map itself: opening the menu at level 51 is what moves the stored
  // value from 0 to 1.
  EXPECT_EQ(ProfileManager::mapProfile->Map(), GetParam().map);
  EXPECT_FALSE(ProfileManager::mapProfile->NextMap()) << "the change is shown once";
  EXPECT_EQ(GroundShown(), GetParam().ground);
  // The next visit shows the same map without a change.
  gm()->LoadScene("StartScene");
  // Going through another scene makes the second visit build a new menu, which has to take its
  // ground from the stored map.
  Step(3);
  gm()->LoadScene("MenuScene");
  Step(3);
  // One second instead of the helper's eight: with no change to play, the right ground has to be
  // there early.
  StepSeconds(1);
  EXPECT_EQ(GroundShown(), GetParam().ground);
}

INSTANTIATE_TEST_SUITE_P(Levels, MenuMap,
                         testing::Values(MapCase{1, 0, "menu_ground_0"}, MapCase{50, 0, "menu_ground_0"},
                                         MapCase{51, 1, "menu_ground_1"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The skeleton and the picture are stored together because both have to switch at the same level.
struct VehicleCase {
  int level;
  const char* skeleton;
  const char* picture;
};

class MenuVehicle : public MenuProgressTest, public testing::WithParamInterface<VehicleCase> {};

TEST_P(MenuVehicle, EachLevelBandHasItsVehicle) {
  OpenMenuAt(GetParam().level);
  KhiCauMenu* vehicle = menu()->khiCau.get();
  ASSERT_NE(vehicle, nullptr);
  ASSERT_TRUE(vehicle->skeletonAnimation.IsPresent());
  EXPECT_EQ(vehicle->skeletonAnimation->skeletonDataAsset, GetParam().skeleton);
  // A matching name alone would also pass for an asset that cannot be loaded.
  EXPECT_TRUE(vehicle->skeletonAnimation->valid()) << "its skeleton loads";
  ASSERT_TRUE(vehicle->imgVehicle.IsPresent());
  EXPECT_EQ(vehicle->imgVehicle->sprite, GetParam().picture);
}

// The cases sit on both sides of each band edge: 20 and 21, 50 and 51, 140 and 141. From 141 the
// vehicle of level 20 is back.
INSTANTIATE_TEST_SUITE_P(
    Bands, MenuVehicle,
    testing::Values(VehicleCase{20, "Menu_KhiCau", "menu_khicau"}, VehicleCase{21, "Menu_Oto", "menu_oto"},
                    VehicleCase{50, "Menu_Oto", "menu_oto"}, VehicleCase{51, "Menu_XeKeo", "menu_xekeo"},
                    VehicleCase{140, "Menu_XeKeo", "menu_xekeo"}, VehicleCase{141, "Menu_KhiCau", "menu_khicau"}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

struct SkinCase {
  bool streakOn;
  int wins;
  const char* skin;
};

class PlaySkin : public MenuProgressTest, public testing::WithParamInterface<SkinCase> {};

TEST_P(PlaySkin, ThePlayButtonWearsTheSkinOfTheStreakLevel) {
  Boot();
  // Both values are written straight to the profile, so a case can pair a switched-off streak with
  // a high win count.
  ProfileManager::hotStreakProfile->_enable.setValue(GetParam().streakOn);
  ProfileManager::hotStreakProfile->_winStreak.setValue(GetParam().wins);
  gm()->LoadScene("MenuScene");
  Step(3);
  ASSERT_NE(menu(), nullptr);
  StepSeconds(4);
  ButtonPlay* play = menu()->btnStartAnim.get();
  ASSERT_TRUE(play && play->skeletonBtnStart.IsPresent());
  EXPECT_EQ(play->skeletonBtnStart->skinName(), GetParam().skin);
}

// With the streak off even 9 wins keep the default skin. With it on, 1, 3 and 6 wins give skins 1,
// 2 and 3, and 40 wins stay at the third.
INSTANTIATE_TEST_SUITE_P(Streaks, PlaySkin,
                         testing::Values(SkinCase{false, 9, "default"}, SkinCase{true, 0, "default"},
                                         SkinCase{true, 1, "streak1"}, SkinCase{true, 3, "streak2"},
                                         SkinCase{true, 6, "streak3"}, SkinCase{true, 40, "streak3"}),
                         [](const auto& info) {
                           // Test names must be unique and free of punctuation: {true, 3} becomes
                           // "On3" and {false, 9} becomes "Off9".
                           return std::string(info.param.streakOn ? "On" : "Off") + std::to_string(info.param.wins);
                         });

struct UpdateCase {
  const char* button;
  const char* link;
  // Whether an address should be opened. It is false for Ignore, and also for Update when the link
  // is empty.
  bool opens;
};

class UpdateButtons : public MenuProgressTest, public testing::WithParamInterface<UpdateCase> {};

TEST_P(UpdateButtons, BothHideThePopupAndOnlyUpdateOpensTheStoreLink) {
  ScopedEnv env;  // no display: the address is logged, not handed to a browser
  env.Set("DISPLAY", std::nullopt);
  env.Set("WAYLAND_DISPLAY", std::nullopt);
  Boot();
  // The link to open is taken from the Project component, so one is made here with the case's
  // link.
  engine::GameObject::Create("Project")->AddComponent<Project>()->fallbackLink = GetParam().link;
  ASSERT_NE(Project::main(), nullptr);
  FirebaseDatabaseManager::Instance().version.ReleaseNotes = {"Faster levels"};
  PopupUpdateNewVersion* popup = nullptr;
  scene()->OpenPopup<PopupUpdateNewVersion>([&](PopupUpdateNewVersion* p) { popup = p; }, true);
  StepSeconds(1);
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsShown());
  // Capture starts after the popup is up, so only lines logged by the click are counted.
  CaptureLog();
  engine::Button* b = std::string(GetParam().button) == "Update" ? popup->updateBtn.get() : popup->ignoreBtn.get();
  ASSERT_NE(b, nullptr);
  // Runs the button's handlers directly, without a pointer hitting it on screen.
  b->onClick.Invoke();
  Step();
  EXPECT_FALSE(popup->IsShown());
  // With an empty link only the fixed prefix is searched for, so a count of 0 means that no
  // address at all was opened.
  EXPECT_EQ(CountLogged(std::string("open address (no display): ") + GetParam().link), GetParam().opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Buttons, UpdateButtons,
                         testing::Values(UpdateCase{"Update", "https://example.org/morvi", true},
                                         UpdateCase{"Update", "", false},
                                         UpdateCase{"Ignore", "https://example.org/morvi", false}),
                         [](const auto& info) {
                           // The first character of an empty string is the terminator, which
                           // counts as false, so the two Update cases get different names.
                           return std::string(info.param.button) + (*info.param.link ? "WithLink" : "NoLink");
                         });

}  // namespace
