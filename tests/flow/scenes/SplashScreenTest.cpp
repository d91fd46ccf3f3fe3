// Start-up as a player's game runs it: the splash screen from an empty data folder, the language
// of the process locale, the once-a-day resets, the version check with its update popup, and the
// scene it goes on to.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/render/LiveTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/LocalRealtimeDatabase.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/video/VideoPlayer.h"
#include "flow/FlowFixture.h"
#include "flow/manager/GameManager.h"
#include "flow/popups/settings/PopupUpdateNewVersion.h"
#include "flow/scenes/SplashScreen.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "kit/profile/ShopProfile.h"
#include "kit/profile/SpinProfile.h"
#include "kit/profile/UserProfile.h"

namespace {

using flow_test::FlowFixture;

// Sets LC_ALL for the test and puts it back after.
class Locale {
 public:
  // A null value removes LC_ALL. The old value is copied into a string first, because setenv may
  // invalidate the pointer that getenv returned.
  explicit Locale(const char* value) {
    if (const char* old = std::getenv("LC_ALL")) saved_ = old;
    if (value) ::setenv("LC_ALL", value, 1);
    else ::unsetenv("LC_ALL");
  }
  // Runs on every way out of the test, including the early return of a failed ASSERT, so the
  // locale does not leak into the next test.
  ~Locale() {
    if (saved_) ::setenv("LC_ALL", saved_->c_str(), 1);
    else ::unsetenv("LC_ALL");
  }

 private:
  // Empty when LC_ALL was not set at all, which differs from being set to an empty string: the
  // first is undone with unsetenv, the second with setenv.
  std::optional<std::string> saved_;
};

class SplashScreenTest : public FlowFixture {
 protected:
  // The base set-up runs first, then the local database replaces the service and gets its file
  // under the test's own folder. The seed path names no real file, so a test that wants a version
  // record seeds one itself. The manager is a singleton that lives on between tests, so a fresh
  // object is assigned to drop the last answer and its update flag.
  void SetUp() override {
    FlowFixture::SetUp();
    database = UseLocal<engine::services::RealtimeDatabase, engine::services::LocalRealtimeDatabase>();
    database->SetFile(dir + "/realtime.db");
    database->SetSeedFile(dir + "/no-such-file.json");
    FirebaseDatabaseManager::Instance() = FirebaseDatabaseManager{};
  }
  // Set in SetUp and not deleted here; tests use it to seed a version record before they boot.
  engine::services::LocalRealtimeDatabase* database = nullptr;
};

// One row of the language table: the locale to start under, the number expected in the
// preferences, and the language the game ends up with.
struct LocaleCase {
  const char* locale;
  int stored;  // -1: nothing stored
  GameManager::Language language;
};

// WithParamInterface adds the parameter alone, because the fixture already derives from the test
// base class.
class SplashLanguageTest : public SplashScreenTest, public testing::WithParamInterface<LocaleCase> {};

TEST_P(SplashLanguageTest, FirstRunTakesTheLocalesLanguageWhenTheGameSpeaksIt) {
  // Must come before Boot, so that start-up already sees this locale.
  Locale locale(GetParam().locale);
  Boot("SplashScreen");
  ASSERT_TRUE(StepUntilScene("VideoPlayer"));
  // The default of -1 matches the table's mark for nothing stored, so one comparison covers both
  // kinds of row.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameManager::kLanguageKey, -1), GetParam().stored);
  EXPECT_EQ(gm()->language, GetParam().language);
}

// French and Korean are stored as 2 and 5. German and the plain C locale have no match, so the
// game runs in English and the key stays unwritten.
INSTANTIATE_TEST_SUITE_P(Locales, SplashLanguageTest,
                         testing::Values(LocaleCase{"fr_FR.UTF-8", 2, GameManager::Language::France},
                                         LocaleCase{"ko_KR.UTF-8", 5, GameManager::Language::Korea},
                                         LocaleCase{"de_DE.UTF-8", -1, GameManager::Language::English},
                                         LocaleCase{"C", -1, GameManager::Language::English}));

TEST_F(SplashScreenTest, AStoredLanguageIsNeverReplaced) {
  Locale locale("fr_FR.UTF-8");
  // Under this French locale an empty store would receive 2, as in the table above, so a 7 that
  // survives shows the locale was not applied.
  engine::PlayerPrefs::SetInt(GameManager::kLanguageKey, 7);
  Boot("SplashScreen");
  ASSERT_TRUE(StepUntilScene("VideoPlayer"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(GameManager::kLanguageKey, -1), 7);
  EXPECT_EQ(gm()->language, GameManager::Language::English);
}

TEST_F(SplashScreenTest, FirstRunGoesThroughTheIntroIntoLevelOneThenLaterRunsStraightToTheMenu) {
  // Capture starts before the boot so that the two log counts below cover the whole start.
  CaptureLog();
  Boot("SplashScreen");
  ASSERT_TRUE(StepUntilScene("VideoPlayer"));
  // The mark is already stored when the intro begins, so it does not depend on the clip being
  // watched to its end.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SplashScreen::kFirstOpenKey, 0), 1);
  // The intro plays its whole clip (4 s of game time) on the screen, then level 1 follows.
  const double introAt = engine::Time::time;
  Step(2);
  auto* video = engine::GameObject::Find("Video");
  ASSERT_NE(video, nullptr);
  auto* player = video->GetComponent<engine::VideoPlayer>();
  ASSERT_TRUE(player && player->isPlaying());
  // The sprite name is the link between the two: the renderer draws the live texture registered
  // under the same name.
  EXPECT_EQ(video->GetComponent<engine::SpriteRenderer>()->sprite, "video:Video");
  const engine::LiveTexture* picture = engine::LiveTextures::Find("video:Video");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 720);
  EXPECT_EQ(picture->height, 1280);
  ASSERT_TRUE(StepUntilScene("Game"));
  // The tolerance of 0.05 s is three frames at 60 frames a second.
  EXPECT_NEAR(engine::Time::time - introAt, 4.0, 0.05);
  EXPECT_EQ(CountLogged("the video cannot be played"), 0);
  EXPECT_EQ(CountLogged("without sound"), 0);
  Restart(TimeSpan::FromMinutes(5));
  bool sawIntro = false;
  // Steps by hand instead of using StepUntilScene, because each frame has to be checked for the
  // intro scene. The limit is 900 frames.
  for (int i = 0; i < 15 * 60 && engine::World::Get().sceneName() != "MenuScene"; ++i) {
    Step();
    sawIntro = sawIntro || engine::World::Get().sceneName() == "VideoPlayer";
  }
  EXPECT_EQ(engine::World::Get().sceneName(), "MenuScene");
  EXPECT_FALSE(sawIntro);
}

TEST_F(SplashScreenTest, DailyResetRunsOncePerCalendarDateAndAppliesEveryEffect) {
  Boot();  // the profile store and the game manager, without the splash's own reset
  // Puts every value the reset touches into a used state, so that each check afterwards proves a
  // change. It is called again before the second reset to show that the values are then left
  // alone.
  auto dirty = [] {
    for (const char* k : {"getfreegift.today", "getdailygift.today", "video.reward.freegift.watched"})
      engine::PlayerPrefs::SetInt(k, 1);
    engine::PlayerPrefs::SetInt("Free_Lives_From_Friends", 3);
    ProfileManager::userProfile->SetUserInvite("friend");
    ProfileManager::userProfile->SetVideoAdCounter(4);
    ProfileManager::shopProfile->_freePack.setValue(false);
    ProfileManager::spinProfile->Free.setValue(false);
    ProfileManager::spinProfile->Count.setValue(2);
    ProfileManager::spinProfile->CoolDown.setValue(90);
    GameManager::instance()->isNewDay = false;
  };
  int newDays = 0;
  // Counts the event apart from the isNewDay flag, so a reset that announced itself twice would be
  // caught.
  gm()->OnNewDay.Add([&] { ++newDays; });
  const DateTime day = DateTime::FromDate(2026, 6, 1, 9);
  dirty();
  EXPECT_TRUE(SplashScreen::DailyReset(day));
  for (const char* k : {"getfreegift.today", "getdailygift.today", "video.reward.freegift.watched"})
    EXPECT_EQ(engine::PlayerPrefs::GetInt(k, -1), 0) << k;
  // This key is removed, while the three above are set to 0; the -1 default there would expose a
  // removed key.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("Free_Lives_From_Friends"));
  EXPECT_EQ(ProfileManager::userProfile->UserInvite(), "");
  EXPECT_EQ(ProfileManager::userProfile->VideoAdCounter(), 0);
  EXPECT_TRUE(ProfileManager::shopProfile->_freePack.Data());
  EXPECT_TRUE(ProfileManager::spinProfile->Free.Data());
  EXPECT_EQ(ProfileManager::spinProfile->Count.Data(), 0);
  EXPECT_EQ(ProfileManager::spinProfile->CoolDown.Data(), 0);
  EXPECT_TRUE(gm()->isNewDay);
  EXPECT_EQ(newDays, 1);

  // Later the same day: nothing runs again.
  dirty();
  // 23:59 on the same date is almost fifteen hours after the first reset and still no new day: the
  // date counts, not the time passed.
  EXPECT_FALSE(SplashScreen::DailyReset(DateTime::FromDate(2026, 6, 1, 23, 59)));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("getfreegift.today", -1), 1);
  EXPECT_EQ(newDays, 1);
  // The next day, and the same day of the year a year later, are new days.
  EXPECT_TRUE(SplashScreen::DailyReset(DateTime::FromDate(2026, 6, 2, 0, 1)));
  // 2 June is day 153 in both 2026 and 2027, so a comparison of the day of the year alone would
  // miss this one.
  EXPECT_TRUE(SplashScreen::DailyReset(DateTime::FromDate(2027, 6, 2, 0, 1)));
  // One from the first reset, none from the late call, and one from each of the last two.
  EXPECT_EQ(newDays, 3);
}

TEST_F(SplashScreenTest, TwoStartsOnOneDayResetOnceAndTheNextDayAgain) {
  Boot("SplashScreen");
  ASSERT_TRUE(StepUntilScene("VideoPlayer"));
  // Marks the gift as taken after the first start's reset; the mark surviving a restart means that
  // no second reset ran.
  engine::PlayerPrefs::SetInt("getfreegift.today", 1);
  Restart(TimeSpan::FromHours(1));
  ASSERT_TRUE(StepUntilScene("MenuScene"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("getfreegift.today", -1), 1);
  Restart(TimeSpan::FromDays(1));
  ASSERT_TRUE(StepUntilScene("MenuScene"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("getfreegift.today", -1), 0);
}

TEST(VersionCompareTest, HigherVersionsByNumberNotByText) {
  // Parts compare as numbers from the left: 0.10 beats 0.9 because 10 > 9, and 1 beats 0.9.9 on
  // the first part. A missing part counts as zero, so 0.2.0 equals 0.2. Text that is no number, or
  // empty, is never higher.
  struct Case {
    const char* remote;
    const char* local;
    bool higher;
  } cases[] = {{"0.3", "0.2", true},    {"0.10", "0.9", true}, {"1", "0.9.9", true},  {"0.2", "0.2", false},
               {"0.2.0", "0.2", false}, {"0.1", "0.2", false}, {"abc", "0.2", false}, {"", "0.2", false}};
  for (const auto& c : cases)
    EXPECT_EQ(FirebaseDatabaseManager::IsHigherVersion(c.remote, c.local), c.higher) << c.remote << " vs " << c.local;
}

TEST_F(SplashScreenTest, ANewerVersionHoldsStartUpOnTheUpdatePopupWithItsNotesAsPlainText) {
  // Seeded before the boot, because the version check is part of start-up.
  database->Seed(FirebaseDatabaseManager::kVersionPath,
                 {{"VersionCurrent", "99.0"}, {"ReleaseNotes", {"<color=red>Big</color> news", "Faster menus"}}});
  Boot("SplashScreen");
  PopupUpdateNewVersion* popup = nullptr;
  // The popup is looked for among all live objects, for at most 600 frames. Templates and inactive
  // objects are skipped, since a prefab copy would carry the same component without being shown.
  for (int i = 0; i < 10 * 60 && !popup; ++i) {
    Step();
    for (engine::GameObject* go : engine::World::Get().objects())
      if (go && !go->isTemplate() && go->activeInHierarchy())
        if (auto* p = go->GetComponent<PopupUpdateNewVersion>()) popup = p;
  }
  ASSERT_NE(popup, nullptr);
  Step(3);
  // The notes are shown as written: their markup styles nothing.
  bool foundNote = false;
  std::vector<engine::Label*> labels;
  popup->gameObject()->GetComponentsInChildren<engine::Label>(labels, false);
  std::string shown;
  for (engine::Label* l : labels) {
    shown += "[" + l->text + "]";
    // Strip removes markup that would take effect. Finding the tags still there afterwards proves
    // that they were made plain text; live tags would leave only "Big news".
    if (engine::RichText::Strip(l->text).find("<color=red>Big</color> news") != std::string::npos) foundNote = true;
  }
  EXPECT_TRUE(foundNote) << shown;
  // Start-up waits on it.
  StepSeconds(5);
  EXPECT_EQ(engine::World::Get().sceneName(), "SplashScreen");
  // The back key hides it, and start-up goes on.
  engine::Input::InjectKey(engine::Key::Escape);
  ASSERT_TRUE(StepUntilScene("VideoPlayer"));
}

TEST_F(SplashScreenTest, AnOverlongVersionRecordIsCutOrIgnored) {
  FirebaseDatabaseManager& manager = FirebaseDatabaseManager::Instance();
  nlohmann::ordered_json notes = nlohmann::ordered_json::array();
  for (int i = 0; i < 100000; ++i) notes.push_back("note " + std::to_string(i));
  // A note of 600 bytes whose cut falls inside a two-byte character.
  notes[0] = std::string(499, 'a') + "\xc3\xa9" + std::string(99, 'b');
  // Cleared by hand before each answer, so the flag checked afterwards can only come from that
  // answer.
  manager.isRequireUpdateGame = false;
  manager.TakeVersionAnswer({{"VersionCurrent", "99.0"}, {"ReleaseNotes", notes}}, "0.2");
  EXPECT_TRUE(manager.isRequireUpdateGame);
  ASSERT_EQ(manager.version.ReleaseNotes.size(), 20u);
  // The 499 letters and the first byte of the next character make 500 bytes. Half a character
  // would be invalid UTF-8, so the whole of it is dropped and 499 bytes remain.
  EXPECT_EQ(manager.version.ReleaseNotes[0], std::string(499, 'a'));
  // The first twenty notes are kept in their order; the rest of the 100000 are dropped.
  EXPECT_EQ(manager.version.ReleaseNotes[19], "note 19");

  manager.isRequireUpdateGame = false;
  manager.TakeVersionAnswer({{"VersionCurrent", "99." + std::string(40, '9')}}, "0.2");
  // This version string has 43 characters. It is ignored as a whole, not cut, or its leading 99
  // would have asked for an update.
  EXPECT_FALSE(manager.isRequireUpdateGame);
  manager.version = {};
}

TEST_F(SplashScreenTest, TheSameVersionShowsNoUpdatePopup) {
  database->Seed(FirebaseDatabaseManager::kVersionPath, {{"VersionCurrent", "0.2"}, {"ReleaseNotes", {"x"}}});
  Boot("SplashScreen");
  ASSERT_TRUE(StepUntilScene("VideoPlayer", 5));
  EXPECT_FALSE(FirebaseDatabaseManager::Instance().isRequireUpdateGame);
}

}  // namespace
