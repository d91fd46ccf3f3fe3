#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/ui/Label.h"
#include "kit/Utils.h"
#include "kit/codec/NumberText.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/profile/UserUtils.h"
#include "kit/ui/ItemCounter.h"
#include "tests/kit/profile/ProfileFixture.h"

using engine::PlayerPrefs;
using profile_test::ProfileFixture;

namespace {

class PlayerRecordTest : public ProfileFixture {
 protected:
  // A profile assistant from a template, so its settings are in place before it loads the record.
  ProfileAssistant* MakeAssistant(const std::string& settings) {
    auto* t = engine::TemplateLibrary::LoadText(
        R"({"name":"Profile","components":[{"type":"ProfileAssistant",)" + settings + "}]}", "Profile.json");
    return engine::TemplateLibrary::Instantiate(t)->GetComponent<ProfileAssistant>();
  }

  // A record with something in every part of the file.
  static std::unique_ptr<CurrentUser> FullRecord() {
    auto user = std::make_unique<CurrentUser>();
    user->userID = "player-1";
    user->hardwareID = "device & <1>";
    user->name = "Bo \"B\"";
    user->lastSave = DateTime::FromTicks(638000000000000001);
    user->inventory.Set(ItemID::coin, 250);
    user->inventory.Set(static_cast<ItemID>(105), 3);  // an item without a name stays as its number
    user->inventory.Set(ItemID::life, -1);
    user->UpdateLevelStatistic(2, [](User::LevelStatistic& s) { s = {900, 3, 1, 1, 1}; });
    user->UpdateLevelStatistic(1, [](User::LevelStatistic& s) { s = {100, 1, 1, 0, 0}; });
    user->lifeSystem->nextLifeTime = DateTime::FromTicks(638000000000000002);
    user->lifeSystem->unlimitedLivesEnd = DateTime::FromTicks(638000000000000003);
    user->vipTimeSchedule->ExpiredDay = DateTime::FromTicks(638000000000000004);
    return user;
  }
};

TEST_F(PlayerRecordTest, StoredTextHasTheFileFormat) {
  CurrentUser user;
  user.userID = "u";
  user.hardwareID = "d";
  user.inventory.Set(ItemID::BombStartBooster, 2);
  user.UpdateLevelStatistic(4, [](User::LevelStatistic& s) {
    s.bestScore = 10;
    s.totalCount = 1;
  });
  user.lifeSystem->nextLifeTime = DateTime::FromTicks(5);
  EXPECT_EQ(UserUtils::ToText(user),
            "<user id=\"u\" device=\"d\" name=\"\">\n"
            "  <vip />\n"
            "  <life time=\"5\" />\n"
            "  <dailyspin />\n"
            "  <rewardedspin />\n"
            "  <inventory>\n"
            "    <item item=\"3\" count=\"2\" />\n"
            "  </inventory>\n"
            "  <sessions>\n"
            "    <session level=\"4\" score=\"10\" total=\"1\" successed=\"0\" failed=\"0\" escaped=\"0\" />\n"
            "  </sessions>\n"
            "</user>");
  EXPECT_EQ(UserUtils::CheckSumText(""), "0");
  EXPECT_EQ(UserUtils::CheckSumText("abc"), "49202");
  // Letters beyond ASCII count as their UTF-16 units (two for the emoji).
  EXPECT_EQ(UserUtils::CheckSumText("Zo\u00eb \U0001F600 <1>"), "1719566570");
}

TEST_F(PlayerRecordTest, RecordRoundTripsWithItsCheckSum) {
  UserUtils::WriteProfileOnDevice(*FullRecord());
  const std::string text = PlayerPrefs::GetString("currentUser");
  EXPECT_EQ(PlayerPrefs::GetString("currentUser@"), NumberText::FormatGeneral15(Utils::CheckSum(text)));

  PlayerPrefs::ForgetUnsaved();  // written and committed: a new process reads it
  auto back = UserUtils::ReadProfileFromDevice();
  EXPECT_EQ(back->userID, "player-1");
  EXPECT_EQ(back->hardwareID, "device & <1>");
  EXPECT_EQ(back->name, "Bo \"B\"");
  EXPECT_EQ(back->lastSave, DateTime::FromTicks(638000000000000001));
  ASSERT_EQ(back->inventory.size(), 3u);
  EXPECT_EQ(*back->inventory.Find(static_cast<ItemID>(105)), 3);
  EXPECT_EQ(*back->inventory.Find(ItemID::life), -1);
  EXPECT_EQ(back->GetScore(2), 900);
  EXPECT_EQ(back->sessions.Find(2)->escapedCount, 1);
  EXPECT_EQ(back->sessionCount, 4);
  EXPECT_EQ(back->lifeSystem->nextLifeTime, DateTime::FromTicks(638000000000000002));
  EXPECT_EQ(back->lifeSystem->unlimitedLivesEnd, DateTime::FromTicks(638000000000000003));
  EXPECT_EQ(back->vipTimeSchedule->ExpiredDay, DateTime::FromTicks(638000000000000004));
  // Written again, the text is the same: order and values are kept.
  EXPECT_EQ(UserUtils::ToText(*back), text);
}

TEST_F(PlayerRecordTest, ChangedOrUnreadableRecordGivesAFreshOne) {
  UserUtils::WriteProfileOnDevice(*FullRecord());
  const std::string text = PlayerPrefs::GetString("currentUser");
  const std::string sum = PlayerPrefs::GetString("currentUser@");
  struct Case {
    std::string text, sum;
  };
  std::string oneChar = text;
  oneChar[oneChar.find("250")] = '9';
  const std::string notXml = "<user id=\"x\"";
  const std::string badNumber = "<user><inventory><item item=\"zero\" count=\"1\" /></inventory></user>";
  const std::string noCount = "<user><inventory><item item=\"0\" /></inventory></user>";
  const Case cases[] = {{oneChar, sum},
                        {text, sum + "0"},
                        {notXml, UserUtils::CheckSumText(notXml)},
                        {badNumber, UserUtils::CheckSumText(badNumber)},
                        {noCount, UserUtils::CheckSumText(noCount)}};
  MakeAssistant(R"("firstStartInventory":[{"type":"coin","initialCount":5}])");
  // Without a last good copy of the store to take the record from.
  std::filesystem::remove(PlayerPrefs::Path() + ".lastgood");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PlayerPrefs::SetString("currentUser", c.text);
    PlayerPrefs::SetString("currentUser@", c.sum);
    logged.clear();
    CaptureLog();
    auto user = UserUtils::ReadProfileFromDevice();
    EXPECT_TRUE(user->userID.empty());
    EXPECT_TRUE(user->sessions.empty());
    EXPECT_EQ(user->Item(ItemID::coin), 5);  // the first-start inventory
    ASSERT_EQ(logged.size(), 1u);
    // The stored texts are moved aside, whole, under the key the log names.
    const size_t quote = logged[0].find("\"currentUser.damaged-");
    ASSERT_NE(quote, std::string::npos) << logged[0];
    const std::string key = logged[0].substr(quote + 1, logged[0].find('"', quote + 1) - quote - 1);
    EXPECT_NE(logged[0].find(PlayerPrefs::Path()), std::string::npos) << logged[0];
    EXPECT_EQ(PlayerPrefs::GetString(key), c.text);
    EXPECT_EQ(PlayerPrefs::GetString(key + "@"), c.sum);
    EXPECT_FALSE(PlayerPrefs::HasKey("currentUser"));
  }
}

TEST_F(PlayerRecordTest, ADamagedRecordIsFoundBesideTheFreshOneAfterTheNextStart) {
  UserUtils::WriteProfileOnDevice(*FullRecord());
  std::string text = PlayerPrefs::GetString("currentUser");
  text[text.find("250")] = '9';
  PlayerPrefs::SetString("currentUser", text);
  PlayerPrefs::Save();
  PlayerPrefs::ForgetUnsaved();  // the game ends

  // Next start: the damaged record gives a fresh one, which the game then saves.
  MakeAssistant(R"("firstStartInventory":[{"type":"coin","initialCount":5}])");
  auto fresh = UserUtils::ReadProfileFromDevice();
  fresh->userID = "fresh";
  UserUtils::WriteProfileOnDevice(*fresh);
  PlayerPrefs::ForgetUnsaved();

  // And the start after: the fresh record is the player's, the damaged one is still there.
  CaptureLog();
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->userID, "fresh");
  EXPECT_TRUE(logged.empty());
  int kept = 0;
  for (const std::string& key : PlayerPrefs::Keys())
    if (key.rfind("currentUser.damaged-", 0) == 0 && key.back() != '@') {
      ++kept;
      EXPECT_EQ(PlayerPrefs::GetString(key), text);
    }
  EXPECT_EQ(kept, 1);
}

TEST_F(PlayerRecordTest, KilledDuringASaveLeavesAWholeRecord) {
  auto user = FullRecord();
  user->name = "0";
  UserUtils::WriteProfileOnDevice(*user);
  PlayerPrefs::ForgetUnsaved();

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Save bigger and bigger records until killed; each names the number of its levels.
    auto record = std::make_unique<CurrentUser>();
    for (int i = 1;; ++i) {
      record->name = std::to_string(i);
      record->UpdateLevelStatistic(i, [&](User::LevelStatistic& s) { s.bestScore = i; });
      UserUtils::WriteProfileOnDevice(*record);
    }
  }
  // Kill it once it is well into its saves (its write-ahead log shows the first commits).
  const std::string wal = dir + "/prefs.db-wal";
  for (int i = 0; i < 500; ++i) {
    std::error_code ec;
    if (std::filesystem::exists(wal, ec) && std::filesystem::file_size(wal, ec) > 64 * 1024) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));

  CaptureLog();
  auto back = UserUtils::ReadProfileFromDevice();
  EXPECT_TRUE(logged.empty());  // the check sum matched
  const int n = std::stoi(back->name);
  RecordProperty("saves", n);
  EXPECT_GT(n, 0);  // the log grew: the child had committed saves when it was killed
  if (n == 0) {
    EXPECT_EQ(back->userID, "player-1");  // the previous record
  } else {
    EXPECT_EQ(int(back->sessions.size()), n);  // one whole save, never a mix
    EXPECT_EQ(back->GetScore(n), n);
  }
}

TEST_F(PlayerRecordTest, InventoryAcceptsOnlyFirstStartItems) {
  MakeAssistant(R"("firstStartInventory":[{"type":"coin","initialCount":5},{"type":"life","initialCount":3}])");
  CurrentUser user;
  EXPECT_EQ(user.Item(ItemID::coin), 5);
  EXPECT_TRUE(user.inventory.Contains(ItemID::coin));  // so the next save writes it
  EXPECT_EQ(user.Item(ItemID::RocketStartBooster), 0);
  user.SetItem(ItemID::RocketStartBooster, 9);
  EXPECT_EQ(user.Item(ItemID::RocketStartBooster), 0);
  EXPECT_FALSE(user.inventory.Contains(ItemID::RocketStartBooster));
  user.SetItem(ItemID::life, 1);  // seeded by the read, then set
  EXPECT_EQ(user.Item(ItemID::life), 1);
  EXPECT_TRUE(user.IsEmpty() == false);
  user.SetItem(ItemID::life, 3);
  EXPECT_TRUE(user.IsEmpty());

  ProfileAssistant::main()->IsTesting = true;
  EXPECT_EQ(user.Item(ItemID::RocketStartBooster), 10);
  EXPECT_EQ(user.Item(ItemID::coin), 10);
}

TEST_F(PlayerRecordTest, LevelsAndStatistics) {
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  CurrentUser& user = *CurrentUser::main();
  user.UpdateLevelStatistic(1, [](User::LevelStatistic& s) {
    ++s.totalCount;
    ++s.failedCount;
  });
  EXPECT_EQ(user.level(), 1);
  for (int level : {1, 2, 5}) user.UpdateLevelStatistic(level, [](User::LevelStatistic& s) { s.bestScore = 50; });
  EXPECT_EQ(user.level(), 6);

  ProfileAssistant::UnlockToLevel(4);
  ASSERT_EQ(user.sessions.size(), 3u);
  for (int level : {1, 2, 3}) EXPECT_EQ(user.GetScore(level), 1000);
  EXPECT_EQ(user.sessions.Find(1)->failedCount, 0);
  user.UpdateLevelStatistic(2, [](User::LevelStatistic& s) {
    s.bestScore = std::max(s.bestScore, 1500);
    ++s.totalCount;
    ++s.successedCount;
  });
  EXPECT_EQ(user.GetScore(1), 1000);
  EXPECT_EQ(user.GetScore(2), 1500);
  EXPECT_EQ(user.GetScore(3), 1000);
  // UnlockToLevel wrote the record.
  EXPECT_EQ(UserUtils::ReadProfileFromDevice()->sessions.size(), 3u);
}

TEST_F(PlayerRecordTest, AssistantLoadsTheRecordAndSchedulesOneTaskOfEachKind) {
  UserUtils::WriteProfileOnDevice(*FullRecord());
  auto* clock = engine::GameObject::Create("Clock")->AddComponent<TrueTime>();
  ASSERT_TRUE(clock);
  MakeAssistant(R"("isCheatCoin":true,"firstStartInventory":[{"type":"coin","initialCount":5}])");
  ASSERT_TRUE(CurrentUser::main());
  EXPECT_EQ(CurrentUser::main()->userID, "player-1");
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::coin), 1000000);
  // Scheduled once while reading and once as main: one task of each kind, the record's own.
  ASSERT_EQ(TrueTime::tasks.size(), 2u);
  EXPECT_EQ(TrueTime::tasks[0], CurrentUser::main()->lifeSystem);
  EXPECT_EQ(TrueTime::tasks[1], CurrentUser::main()->vipTimeSchedule);

  PlayerPrefs::SetString("lastSession", "<session/>");
  PlayerPrefs::SetString("lastSession@", "1");
  ProfileAssistant::ClearData();
  EXPECT_FALSE(PlayerPrefs::HasKey("currentUser"));
  EXPECT_FALSE(PlayerPrefs::HasKey("lastSession"));
  EXPECT_FALSE(PlayerPrefs::HasKey("lastSession@"));
  EXPECT_TRUE(CurrentUser::main()->userID.empty());
  ASSERT_EQ(TrueTime::tasks.size(), 2u);
  EXPECT_EQ(TrueTime::tasks[0], CurrentUser::main()->lifeSystem);
}

// A run that took start boosters for a level it never started gives them back at the next start,
// once, and stores the record so.
TEST_F(PlayerRecordTest, StartBoostersLeftPendingComeBackWhenTheRecordIsLoaded) {
  auto user = FullRecord();
  // Taken from the inventory, so each has its entry there.
  user->inventory.Set(ItemID::RocketStartBooster, 1);
  user->inventory.Set(ItemID::BombStartBooster, 0);
  user->pendingStartBoosters = {ItemID::RocketStartBooster, ItemID::BombStartBooster};
  UserUtils::WriteProfileOnDevice(*user);
  engine::GameObject::Create("Clock")->AddComponent<TrueTime>();
  MakeAssistant("\"isCheatCoin\":false");
  ASSERT_TRUE(CurrentUser::main());
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::RocketStartBooster), 2);
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::BombStartBooster), 1);
  EXPECT_TRUE(CurrentUser::main()->pendingStartBoosters.empty());
  // The next start finds nothing more to give back.
  MakeAssistant("\"isCheatCoin\":false");
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::RocketStartBooster), 2);
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::BombStartBooster), 1);
}

TEST_F(PlayerRecordTest, SaveRefreshesCountersAndReportsCounts) {
  MakeAssistant(R"("firstStartInventory":[{"type":"coin","initialCount":5},{"type":"life","initialCount":5},
                                          {"type":"lifeslot","initialCount":5}])");
  CurrentUser::SetMain(nullptr);
  auto* go = engine::GameObject::Create("Coins");
  auto* label = go->AddComponent<engine::Label>();
  auto* counter = go->AddComponent<ItemCounter>();
  EXPECT_EQ(label->text, "0");  // enabled before any record
  CurrentUser::SetMain(std::make_unique<CurrentUser>());
  counter->Refresh();
  EXPECT_EQ(label->text, "5");

  analytics->Reset();
  analytics->Initialize();
  CurrentUser::main()->SetItem(ItemID::coin, 42);
  CurrentUser::main()->Save();
  EXPECT_EQ(label->text, "42");
  ASSERT_EQ(analytics->reports().size(), 9u);
  EXPECT_EQ(analytics->reports()[0].params, (engine::services::AnalyticsParams{{"Coin", "42"}}));
  EXPECT_EQ(analytics->reports()[3].name, "FlowerStartBooster");
  EXPECT_EQ(analytics->reports()[8].name, "RandFragBooster");

  // Refuelling fills the lives up to the maximum and saves.
  CurrentUser::main()->SetItem(ItemID::life, 1);
  CurrentUser::main()->SetItem(ItemID::lifeslot, 6);
  CurrentUser::main()->lifeSystem->nextLifeTime = DateTime::FromTicks(1);
  ProfileAssistant::RefuelLives();
  EXPECT_EQ(CurrentUser::main()->Item(ItemID::life), 6);
  EXPECT_FALSE(CurrentUser::main()->lifeSystem->nextLifeTime);
  EXPECT_EQ(*UserUtils::ReadProfileFromDevice()->inventory.Find(ItemID::life), 6);

  // A counter that goes stops listening (the refresh no longer reaches it); the others go on.
  auto* other = engine::GameObject::Create("MoreCoins");
  auto* otherLabel = other->AddComponent<engine::Label>();
  other->AddComponent<ItemCounter>();
  engine::GameObject::Destroy(go);
  engine::World::Get().Step(1.f / 60);
  CurrentUser::main()->SetItem(ItemID::coin, 7);
  ItemCounter::RefreshAll();
  EXPECT_EQ(otherLabel->text, "7");
}

}  // namespace
