/*
 * Gives a test a world of its own in which the service managers talk to local clients instead of
 * real servers. SetUp installs the clients on files in one folder and fixes the clock; a test then
 * sets faults or server values, opens the profile, calls Start and moves time on with Step, since
 * answers arrive in later frames. Restart plays the next process on the same files. Much of the
 * state is global (clock, network, log sink, life task host), so TearDown puts it back before the
 * next test.
 */
#pragma once
// The outside services on their local clients, each on files of the test's own folder, the
// profile store open, the device clock fixed; Start() makes the managers as the boot does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalMessaging.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/LocalRealtimeDatabase.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/LocalServicePlatform.h"
#include "engine/services/pump/FaultTable.h"
#include "engine/services/pump/Network.h"
#include "kit/profile/ProfileManager.h"
#include "kit/time/LifeSystemTask.h"
#include "kit/time/TrueTime.h"
#include "online/services/analytics/FirebaseAnalyticsManager.h"
#include "online/services/messaging/FirebaseMessagingManager.h"
#include "online/services/notifications/GameNotificationsManager.h"
#include "online/services/remote/FirebaseRemoteManager.h"
#include "online/services/remote/RemoteKey.h"
#include "support/TestWorld.h"

namespace online_test {

using namespace engine::services;

// Ten in the morning, so that adding an hour or two stays within the same day.
inline const DateTime kToday = DateTime::FromDate(2026, 6, 1, 10, 0, 0);

// The game's side of the notification texts: "<language>:<key>", tables loaded.
class FakeHost : public LifeTaskHost {
 public:
  void GrantRefilledLives(int) override {}
  bool TablesLoaded() const override { return loaded; }
  // Gives back the key itself behind the language, so a test can see both which text was asked for
  // and in which language.
  std::string LocalizedText(const std::string& key) const override { return language + ":" + key; }
  std::string AppName() const override { return "Morvi"; }
  // Set to false before Start to hold back work that needs the language tables.
  bool loaded = true;
  std::string language = "en";
};

class ServicesFixture : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The folder is named after the running test, so tests do not read each other's files.
    dir = morvi_test::TempDir(std::string("online-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::PlayerPrefs::SetPath(dir + "/prefs.db");
    // The profile store is global; one left open earlier would belong to another folder.
    ProfileManager::Close();
    TrueTime::Clear();
    TrueTime::now = kToday;
    Network::SetOnline(true);
    analytics = UseLocal<Analytics, LocalAnalytics>();
    analytics->SetFile(dir + "/analytics.db");
    remote = UseLocal<RemoteConfig, LocalRemoteConfig>();
    // A file the fixture does not create, so settings come from defaults and from what the test
    // sets.
    remote->SetOverrideFile(dir + "/no-remote.json");
    database = UseLocal<RealtimeDatabase, LocalRealtimeDatabase>();
    database->SetFile(dir + "/realtime.db");
    database->SetSeedFile(dir + "/no-seed.json");
    messaging = UseLocal<Messaging, LocalMessaging>();
    notifications = UseLocal<Notifications, LocalNotifications>();
    notifications->SetFile(dir + "/notifications.json");
    platform = UseLocal<ServicePlatform, LocalServicePlatform>();
    // A bare pointer to a member of this fixture, which is why TearDown has to clear it before the
    // fixture goes.
    CurrentUser::LifeSystemTask::host = &host;
  }
  void TearDown() override {
    // The sink set by CaptureLog holds this fixture's pointer and must be gone before the object
    // is.
    engine::Log::SetSink({});
    engine::Log::SetLevel(savedLevel);
    CurrentUser::LifeSystemTask::host = nullptr;
    FirebaseAnalyticsManager::databaseManager = nullptr;
    FirebaseAnalyticsManager::giftCodeManager = nullptr;
    // The managers go before the profile they work on is closed; Restart keeps the same order.
    engine::World::Get().Clear();
    ProfileManager::Close();
    TrueTime::Clear();
    Network::SetOnline(true);
    engine::PlayerPrefs::Save();
    // Comes last, after everything that still uses the world.
    WorldTest::TearDown();
  }

  // The same arguments at every call, so Restart opens the store that the earlier start wrote.
  static void OpenProfile() { ProfileManager::init("test-password", "test-salt-123", 12345); }

  // The managers on the services object, as the boot makes them.
  void Start() {
    // The profile must be open by now; Start does not open it.
    engine::GameObject* go = FirebaseAnalyticsManager::ServicesObject();
    go->AddComponent<FirebaseMessagingManager>();
    go->AddComponent<FirebaseRemoteManager>();
    go->AddComponent<GameNotificationsManager>();
    go->AddComponent<FirebaseAnalyticsManager>();  // last, as the boot adds it
  }
  // The end of the process and a new start `away` later on the same files.
  void Restart(TimeSpan away) {
    // Saved first, so that the new start finds the preferences the old one left.
    engine::PlayerPrefs::Save();
    engine::World::Get().Clear();
    ProfileManager::Close();
    // The clock moves only here and by hand, not with Step. It is dereferenced, so it has to be
    // set, as SetUp does.
    TrueTime::now = *TrueTime::now + away;
    OpenProfile();
    Start();
  }
  static void Step(int frames = 1) {
    // One frame is a sixtieth of a second, so 60 steps make one second of game time.
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(1.f / 60.f);
  }
  static FirebaseAnalyticsManager& manager() { return FirebaseAnalyticsManager::instance(); }

  void CaptureLog() {
    // Lowered to Debug so that detailed lines reach the sink too; call this before the part whose
    // log matters.
    engine::Log::SetLevel(engine::LogLevel::Debug);
    engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { logged.push_back(line); });
  }
  // Looks for a part of a line; an empty part matches as soon as anything was captured.
  bool Logged(const std::string& part) const {
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::string Property(const std::string& key) const {
    std::string value = "<none>";
    for (const auto& r : analytics->reports())
      if (r.kind == LocalAnalytics::Report::UserProperty && r.name == key) value = r.params.front().second;
    return value;
  }

  std::string dir;
  FakeHost host;
  LocalAnalytics* analytics = nullptr;
  LocalRemoteConfig* remote = nullptr;
  LocalRealtimeDatabase* database = nullptr;
  LocalMessaging* messaging = nullptr;
  LocalNotifications* notifications = nullptr;
  LocalServicePlatform* platform = nullptr;
  std::vector<std::string> logged;
  // Read when the fixture is constructed, before CaptureLog can change the level, so TearDown
  // restores the right one.
  engine::LogLevel savedLevel = engine::Log::Level();
};

}  // namespace online_test
