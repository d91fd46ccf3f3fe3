// The services' start-up: the dependency check decides whether anything starts, the handlers run
// in their order, and the play days and play time are counted on the device.
#include "ServicesFixture.h"

namespace online_test {
namespace {

// Records when the managers above the gateway layer are started, and what had started by then.
struct Probe : FirebaseStartable {
  Probe(std::vector<std::string>& order, std::string name) : order(order), name(std::move(name)) {}
  void Init() override {
    std::string before;
    if (FirebaseAnalyticsManager::instance().IsInit) before += "analytics ";
    if (FirebaseMessagingManager::Instance() && FirebaseMessagingManager::Instance()->IsInit) before += "messaging ";
    if (static_cast<LocalRemoteConfig&>(RemoteConfig::Get()).fetchCount > 0) before += "remote ";
    order.push_back(name + " after " + before);
  }
  std::vector<std::string>& order;
  std::string name;
};

class StartupTest : public ServicesFixture {};

TEST_F(StartupTest, AnAvailableCheckStartsAnalyticsMessagingRemoteDatabaseAndGiftCodesInThatOrder) {
  std::vector<std::string> order;
  Probe database(order, "database"), gifts(order, "gifts");
  FirebaseAnalyticsManager::databaseManager = &database;
  FirebaseAnalyticsManager::giftCodeManager = &gifts;
  OpenProfile();
  Start();
  EXPECT_FALSE(manager().IsInit);  // the check answers at the earliest in the next frame
  Step(2);
  ASSERT_TRUE(manager().ready);
  EXPECT_TRUE(manager().IsInit);
  EXPECT_EQ(order, (std::vector<std::string>{"database after analytics messaging remote ",
                                             "gifts after analytics messaging remote "}));
  EXPECT_EQ(platform->checks, 1);
  // Raised once: nothing starts twice, however long the game runs.
  Step(30);
  EXPECT_EQ(order.size(), 2u);
  EXPECT_EQ(remote->fetchCount, 1);
}

// Whatever the check's end other than "available", nothing starts for the whole run: no handler
// runs, no event is recorded, and remote settings read as their defaults.
TEST_F(StartupTest, ACheckThatIsNotAvailableStartsNoServiceForTheRun) {
  for (const char* outcome : {"fail", "cancel", "throttle"}) {
    SCOPED_TRACE(outcome);
    std::string error;
    platform->faults()->Set("CheckDependencies", *FaultTable::Parse({outcome}, error));
    std::vector<std::string> order;
    Probe database(order, "database");
    FirebaseAnalyticsManager::databaseManager = &database;
    remote->SetServerValue("show_starter_pack", "2");
    CaptureLog();
    engine::World::Get().Clear();
    ProfileManager::Close();
    OpenProfile();
    Start();
    Step(30);
    EXPECT_TRUE(manager().failed);
    EXPECT_FALSE(manager().IsInit);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(remote->fetchCount, 0);
    EXPECT_FALSE(FirebaseMessagingManager::Instance()->IsInit);
    EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: Unavailable"));
    manager().buttonPress("MenuScene", "MenuScene", "Btn_Inbox", "", "");
    manager().Props_Coin(10);
    EXPECT_TRUE(analytics->reports().empty());
    EXPECT_EQ(FirebaseRemoteManager::Get(RemoteKey::ShowStarterPack), 0);
    EXPECT_TRUE(FirebaseRemoteManager::isEnableZumbrel());
    FirebaseAnalyticsManager::databaseManager = nullptr;
  }
}

// The check never answering leaves the services down and the game running.
TEST_F(StartupTest, ACheckThatNeverEndsKeepsEverythingSilent) {
  platform->faults()->Set("*", {FaultOutcome::Never, 0});
  OpenProfile();
  Start();
  Step(120);
  EXPECT_FALSE(manager().ready);
  EXPECT_FALSE(manager().failed);
  manager().LogEvent("show_video");
  EXPECT_TRUE(analytics->reports().empty());
}

// A profile store that never opens does not hold the services back for the run.
TEST_F(StartupTest, AProfileStoreThatNeverOpensStartsTheServicesAfterABoundedWait) {
  CaptureLog();
  Start();
  Step(int(FirebaseAnalyticsManager::kProfileWait * 60) - 10);
  EXPECT_FALSE(manager().IsInit);
  Step(20);
  EXPECT_TRUE(manager().IsInit);
  EXPECT_TRUE(Logged("the profile store did not open"));
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("playDayTotal"));  // nothing was counted
}

TEST_F(StartupTest, TheFirstRunCountsOnePlayDayWithNothingMissed) {
  OpenProfile();
  Start();
  Step(3);
  ASSERT_TRUE(manager().IsInit);
  EXPECT_TRUE(manager().isNewDay);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("playDayTotal"), 1);
  EXPECT_EQ(Property("playDayTotal"), "1");
  EXPECT_EQ(Property("lastNotPlayDayTotal"), "0");
  EXPECT_EQ(Property("lastNotPlayTimeTotal"), "0");
  EXPECT_EQ(Property("vipDays"), "0");
  EXPECT_EQ(Property("sign_up_method"), "None");
}

TEST_F(StartupTest, PlayDaysCountWholeDatesAndPlayTimeCountsEveryStart) {
  struct Run {
    TimeSpan away;        // since the previous start
    bool newDay;          // counted as a play day
    int playDays;         // "playDayTotal" after it
    const char* daysOff;  // "lastNotPlayDayTotal" sent ("<none>": not sent)
    const char* secondsOff;
  } starts[] = {
      {TimeSpan::FromMinutes(90), false, 1, "<none>", "5400"},  // the same day
      {TimeSpan::FromHours(16), true, 2, "0", "57600"},         // the next day, less than 24 h later
      {TimeSpan::FromDays(365), true, 3, "365", "31536000"},    // the same day of the year, a year later
  };
  OpenProfile();
  Start();
  Step(3);
  for (const Run& s : starts) {
    SCOPED_TRACE(s.playDays);
    Restart(s.away);
    analytics->ClearReports();
    Step(3);
    ASSERT_TRUE(manager().IsInit);
    EXPECT_EQ(manager().isNewDay, s.newDay);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playDayTotal"), s.playDays);
    EXPECT_EQ(Property("lastNotPlayDayTotal"), s.daysOff);
    EXPECT_EQ(Property("lastNotPlayTimeTotal"), s.secondsOff);
  }
}

TEST_F(StartupTest, QuittingAddsTheRunsWholeSecondsToThePlayTime) {
  OpenProfile();
  Start();
  Step(3);
  TrueTime::now = *TrueTime::now + TimeSpan::FromSeconds(75.9);
  engine::World::Get().Quit();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("playTimeTotal"), 75);
  EXPECT_EQ(Property("playTimeTotal"), "75");
}

TEST_F(StartupTest, TheStoredDateTimeCarriesTheLocalKindAndReadsBack) {
  const DateTime t = DateTime::FromDate(2026, 12, 28, 17, 30, 5);
  const std::string text = FirebaseAnalyticsManager::StoreDateTime(t);
  EXPECT_LT(std::stoll(text), 0);  // the kind's top bit
  EXPECT_EQ(FirebaseAnalyticsManager::ReadDateTime(text, DateTime{}), t);
  for (const char* bad : {"", "x", "12a", "99999999999999999999"})
    EXPECT_EQ(FirebaseAnalyticsManager::ReadDateTime(bad, t), t) << bad;
}

}  // namespace
}  // namespace online_test
