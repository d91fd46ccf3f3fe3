// The game manager's clock tick, streak counters, scene bookkeeping and text lookup.
#include <gtest/gtest.h>

#include "flow/FlowFixture.h"
#include "flow/manager/GameManager.h"
#include "kit/profile/HotStreakProfile.h"

namespace {

using flow_test::FlowFixture;

// Runs the booted game manager through its own calls and stored values, then steps frames and
// checks what came of it. Time is driven in two ways: by the number of frames stepped and by
// shifting the device clock. The language cases boot the game themselves, because the stored
// choice has to be in the preferences before the boot that reads it.
class GameManagerTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    Boot();
  }
};

TEST_F(GameManagerTest, SixtyFramesASecondForThreeSecondsTickThreeTimes) {
  int ticks = 0;
  gm()->AddEventNextSecond([&](DateTime) { ++ticks; });
  // At 60 frames a second, 180 frames are 3 s, so one tick per second gives 3.
  Step(180);
  EXPECT_EQ(ticks, 3);
}

TEST_F(GameManagerTest, AStallOfExactlyAMinuteStillTicks) {
  int ticks = 0;
  gm()->AddEventNextSecond([&](DateTime) { ++ticks; });
  const int before = gm()->LiveTime();
  deviceOffset = deviceOffset + TimeSpan::FromSeconds(60);  // the seconds field is the same again
  Step(1);
  EXPECT_EQ(ticks, 1);
  // The jump counts as one tick: LiveTime grows by 1, not by 60.
  EXPECT_EQ(gm()->LiveTime(), before + 1);
}

TEST_F(GameManagerTest, StreaksSwitchOnAtTheSecondWinAndTheThirdLoss) {
  HotStreakProfile& streak = *ProfileManager::hotStreakProfile;
  streak._unlock.setValue(true);
  streak._typeId.setValue(int(HotStreakProfile::Type::ContinuousWins));
  gm()->SetContinuousWinsCount(1);
  EXPECT_FALSE(streak.Enable());
  gm()->SetContinuousWinsCount(2);
  EXPECT_TRUE(streak.Enable());

  // The second win has just left the streak enabled. Without this reset the check at 2 losses
  // would read that old value.
  streak._enable.setValue(false);
  streak._typeId.setValue(int(HotStreakProfile::Type::ContinuousLoss));
  gm()->SetContinuousLossCount(2);
  EXPECT_FALSE(streak.Enable());
  gm()->SetContinuousLossCount(3);
  EXPECT_TRUE(streak.Enable());
}

TEST_F(GameManagerTest, ASceneBeingLoadedIsNotLoadedAgain) {
  int built = 0;
  engine::World::Get().RegisterScene("Counting", [&] { ++built; });
  engine::Time::timeScale = 3;
  gm()->LoadScene("Counting");
  // No frame runs between the two requests, so the first load is still pending when the second
  // arrives, and the scene is built once.
  gm()->LoadScene("Counting");
  EXPECT_EQ(engine::Time::timeScale, 1);
  Step(2);
  EXPECT_EQ(built, 1);
}

TEST_F(GameManagerTest, DeveloperSwitchesAreOffInTheShippedTemplate) {
  EXPECT_FALSE(gm()->isUnlockAll);
  EXPECT_FALSE(gm()->isCheatCoin);
  EXPECT_TRUE(gm()->isUseSmartGenerator);
  EXPECT_EQ(DataLoader::LevelUnlock("BombCandy"), 5);
}

struct LanguageCase {
  // Empty means the key is not written at all, as on a first start.
  std::optional<int> stored;
  GameManager::Language expected;
  const char* folder;
};

class StoredLanguageTest : public FlowFixture, public testing::WithParamInterface<LanguageCase> {};

TEST_P(StoredLanguageTest, PicksTheLanguageAndItsFolder) {
  if (GetParam().stored) engine::PlayerPrefs::SetInt(GameManager::kLanguageKey, *GetParam().stored);
  Boot();
  EXPECT_EQ(gm()->language, GetParam().expected);
  EXPECT_EQ(GameManager::LanguageFolder(gm()->language), GetParam().folder);
  // The tables of that folder are the ones loaded.
  EXPECT_EQ(gm()->GetText("Button/Continue"),
            DataLoader::ReadTable(std::string("Languages/") + GetParam().folder + "/Localization")
                ->at("Button/Continue")[0]
                .get<std::string>());
}

// The values 7, 12 and -5 and a missing key all give English; 4 and 1 show that other stored
// choices are honoured.
INSTANTIATE_TEST_SUITE_P(Stored, StoredLanguageTest,
                         testing::Values(LanguageCase{7, GameManager::Language::English, "English"},
                                         LanguageCase{12, GameManager::Language::English, "English"},
                                         LanguageCase{-5, GameManager::Language::English, "English"},
                                         LanguageCase{std::nullopt, GameManager::Language::English, "English"},
                                         LanguageCase{4, GameManager::Language::Japan, "Japan"},
                                         LanguageCase{1, GameManager::Language::Spanish, "Spanish"}));

}  // namespace
