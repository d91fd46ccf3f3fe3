// The cloud copy of a socially logged-in player's progress: the record, what a restore takes
// (and the paid state it leaves), the first-login reward, the chooser, and the sequence that
// keeps an older snapshot from replacing a newer one.
#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/services/LocalRealtimeDatabase.h"
#include "flow/FlowFixture.h"
#include "flow/popups/backup/PopupSyncData.h"
#include "flow/services/FirebaseDatabaseManager.h"
#include "kit/profile/PiggyBankProfile.h"
#include "kit/profile/UserProfile.h"

namespace {

using Database::Backup::ProfileData;
using Json = nlohmann::ordered_json;

class CloudBackupTest : public flow_test::FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    database = UseLocal<engine::services::RealtimeDatabase, engine::services::LocalRealtimeDatabase>();
    database->SetFile(dir + "/realtime.db");
    database->SetSeedFile(dir + "/no-such-file.json");
    FirebaseDatabaseManager::Instance() = FirebaseDatabaseManager{};
    Boot();
    manager().Init();
  }
  static FirebaseDatabaseManager& manager() { return FirebaseDatabaseManager::Instance(); }
  void LogIn(const std::string& id) {
    gm()->ETypeLogin = TypeLogin::Facebook;
    gm()->IDPlayFab = id;
  }
  void WinLevels(int count, int score) {
    for (int level = 1; level <= count; ++level) {
      User::LevelStatistic s;
      s.bestScore = score + level;
      user()->sessions.Set(level, s);
    }
  }
  Json Copy(const std::string& id) { return database->Peek("UserProfile/" + id); }
  bool ChooserOpen() {
    for (const auto& name : scene()->currentName())
      if (name == PopupSyncData::kTemplate) return true;
    return false;
  }
  PopupSyncData* Chooser() {
    for (Popup* p : scene()->currentPopups())
      if (auto* s = dynamic_cast<PopupSyncData*>(p)) return s;
    return nullptr;
  }

  engine::services::LocalRealtimeDatabase* database = nullptr;
};

TEST(BackupRecordTest, RoundTripsAndAnOlderCopyReadsWhatItHolds) {
  ProfileData p;
  p.levelData = {7, {{1, 1200}, {2, 900}}};
  p.itemData = {{0, 2}, {150, 3}};
  p.star = 11;
  p.vipData = {true, 0};
  p.achievementData.child = {{4, {1, 1}, {4, 0}}};
  p.sequence = 9;
  const Json j = p.ToJson();
  EXPECT_EQ(j.begin().key(), "levelData");
  auto back = ProfileData::FromJson(Json::parse(j.dump(2)));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToJson(), j);
  // An older build's copy: no level scores, no sequence, a member of the wrong kind.
  auto old = ProfileData::FromJson(Json{{"levelData", {{"currentLevel", 30}}}, {"star", "many"}});
  ASSERT_TRUE(old);
  EXPECT_EQ(old->levelData.currentLevel, 30);
  EXPECT_TRUE(old->levelData.levels.empty());
  EXPECT_EQ(old->star, 0);
  EXPECT_EQ(old->sequence, 0);
  EXPECT_FALSE(ProfileData::FromJson(Json::array()));
  const std::vector<bool> flags{true,  false, true,  false, false, false, false, false, false, false, false,
                                false, false, false, false, false, false, false, false, false, false, false,
                                false, false, false, false, false, false, false, false, false, false, true};
  const auto ints = ProfileData::BoolArrayToIntArray(flags);
  EXPECT_EQ(ints, (std::vector<int>{5, 1}));
  auto unpacked = ProfileData::IntArrayToBoolArray(ints);
  unpacked.resize(flags.size());
  EXPECT_EQ(unpacked, flags);
}

TEST_F(CloudBackupTest, RestoreTakesLevelScoresBoostersAndStarsButNotPaidState) {
  WinLevels(5, 1000);
  user()->SetItem(ItemID::coin, 40);
  user()->SetItem(ItemID(3), 2);
  ProfileManager::userProfile->SetStarData(12);
  ProfileManager::piggyBankProfile->SetUnlocked(true);
  const ProfileData copy = manager().GetLocalProfile();
  ASSERT_EQ(copy.levelData.levels.size(), 5u);
  EXPECT_EQ(copy.levelData.currentLevel, 6);

  // The device moved on (and bought coins) before the copy is chosen.
  WinLevels(49, 7);
  user()->SetItem(ItemID::coin, 999);
  user()->SetItem(ItemID(3), 0);
  ProfileManager::piggyBankProfile->SetUnlocked(false);
  manager().UpdateLocalProfile(copy);
  EXPECT_EQ(user()->level(), 6);
  EXPECT_EQ(user()->GetScore(2), 1002);  // the copy's best score, not a made-up one
  EXPECT_EQ(user()->GetScore(7), 0);
  EXPECT_EQ(user()->Item(ItemID(3)), 2);
  EXPECT_EQ(user()->Item(ItemID::coin), 999);  // paid state stays the device's
  EXPECT_EQ(ProfileManager::userProfile->StarData(), 12);
  EXPECT_TRUE(ProfileManager::piggyBankProfile->Unlocked());

  // A copy of an older build names only its level.
  manager().UpdateLocalProfile(*ProfileData::FromJson(Json{{"levelData", {{"currentLevel", 30}}}}));
  EXPECT_EQ(user()->level(), 30);
  EXPECT_EQ(user()->GetScore(29), 1000);
}

TEST_F(CloudBackupTest, FirstLoginPaysOnceThenTheCopyIsOfferedAndChosen) {
  LogIn("p1");
  WinLevels(8, 500);
  const int coins = user()->Item(ItemID::coin);
  manager().OnLoginFBSuccess(true);  // an automatic login offers nothing
  StepSeconds(1);
  EXPECT_TRUE(Copy("p1").is_null());
  manager().OnLoginFBSuccess(false);
  StepSeconds(2);
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 25);
  ASSERT_TRUE(Copy("p1").is_object());
  EXPECT_EQ(Copy("p1")["levelData"]["currentLevel"], 9);

  // The same account on this device again, the copy gone: no second reward.
  database->Seed("UserProfile/p1", nullptr);
  manager().OnLoginFBSuccess(false);
  StepSeconds(2);
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 25);
  ASSERT_TRUE(Copy("p1").is_object());

  // Another device of the account (its own preferences): the chooser, cloud selected; syncing
  // the cloud restores and goes to the menu.
  engine::PlayerPrefs::DeleteAll();
  WinLevels(2, 1);
  user()->sessions.Clear();
  manager().OnLoginFBSuccess(false);
  StepSeconds(2);
  ASSERT_TRUE(ChooserOpen());
  PopupSyncData* chooser = Chooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_FALSE(chooser->isSelectDevice);
  EXPECT_EQ(user()->Item(ItemID::coin), coins + 25);  // no reward with a copy there
  chooser->OnSyncData();
  EXPECT_EQ(user()->level(), 9);
  EXPECT_EQ(user()->GetScore(8), 508);
  ASSERT_TRUE(StepUntilScene("MenuScene"));
}

TEST_F(CloudBackupTest, AnOlderSnapshotNeverReplacesANewerCopy) {
  LogIn("p2");
  WinLevels(20, 100);
  manager().SaveDataWithFaceBookID();
  StepSeconds(1);
  ASSERT_TRUE(Copy("p2").is_object());
  const auto first = Copy("p2")["sequence"].get<int64_t>();
  // This device's preferences were emptied: it is at level 1 and forgot the sequence.
  engine::PlayerPrefs::DeleteAll();
  user()->sessions.Clear();
  manager().SaveDataWithFaceBookID();
  StepSeconds(1);
  EXPECT_EQ(Copy("p2")["levelData"]["currentLevel"], 21);
  EXPECT_EQ(Copy("p2")["sequence"], first);
  // Its first menu start offers the copy instead of writing over it.
  manager().FirstStartBackup();
  StepSeconds(2);
  EXPECT_TRUE(ChooserOpen());
  EXPECT_EQ(Copy("p2")["levelData"]["currentLevel"], 21);
  // Having seen the copy, choosing the device writes above its sequence.
  Chooser()->Select(true);
  Chooser()->OnSyncData();
  StepSeconds(1);
  EXPECT_EQ(Copy("p2")["levelData"]["currentLevel"], 1);
  EXPECT_GT(Copy("p2")["sequence"].get<int64_t>(), first);
}

TEST_F(CloudBackupTest, NothingIsWrittenWithoutTheSocialLogin) {
  gm()->ETypeLogin = TypeLogin::Custom;
  gm()->IDPlayFab = "p3";
  manager().SaveDataWithFaceBookID();
  manager().RestoreDataWithFaceBookID();
  manager().FirstStartBackup();
  StepSeconds(1);
  EXPECT_TRUE(Copy("p3").is_null());
  EXPECT_FALSE(ChooserOpen());
}

}  // namespace
