#pragma once
// The whole game booted in the test's world as `morvi` boots it (game manager, clock, player
// record, tables, the start scene), with its own preference file, a device clock the test moves,
// and a local analytics service that keeps its reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/common/GameApp.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalNotifications.h"
#include "engine/services/pump/Network.h"
#include "flow/data/DataLoader.h"
#include "flow/manager/GameManager.h"
#include "flow/scenes/BaseScene.h"
#include "flow/scenes/StartScene.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/time/TrueTime.h"
#include "kit/ui/ItemCounter.h"
#include "online/inbox/InboxManager.h"
#include "support/TestWorld.h"

namespace flow_test {

// 1 June 2026, 10:00:00.25 UTC: a quarter second into a second.
inline const DateTime kStartUtc = DateTime::FromDate(2026, 6, 1, 10, 0, 0) + TimeSpan::FromMilliseconds(250);

class FlowFixture : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Reset();
    dir = morvi_test::TempDir(std::string("flow-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::PlayerPrefs::SetPath(dir + "/prefs.db");
    auto local = std::make_unique<engine::services::LocalAnalytics>();
    analytics = local.get();
    analytics->SetFile(dir + "/analytics.db");
    engine::services::Analytics::Install(std::move(local));
    // What is pending stays pending across the test's restarts, in the test's own folder.
    auto notifications = std::make_unique<engine::services::LocalNotifications>();
    notifications->SetFile(dir + "/notifications.json");
    engine::services::Notifications::Install(std::move(notifications));
  }
  void TearDown() override {
    engine::Log::SetSink({});
    engine::Log::SetLevel(savedLevel);
    engine::World::Get().Clear();
    Reset();
    engine::PlayerPrefs::Save();
    engine::services::Analytics::Install(nullptr);
    engine::services::Notifications::Install(nullptr);
    engine::services::Network::SetOnline(true);
    WorldTest::TearDown();
  }

  // Boots the game and builds the first scene: the start scene unless another is named (the
  // splash screen as a player's game starts, or a scene opened directly).
  void Boot(const std::string& first = StartScene::kSceneName) {
    firstScene = first;
    std::string error;
    ASSERT_TRUE(GameApp::Boot(error, first)) << error;
    Step();  // the scene is built at the end of this frame
    Step();  // and starts in this one
    if (first != "SplashScreen") {
      ASSERT_NE(scene(), nullptr);
    }
  }
  // Steps until the world shows the scene (at most `seconds` of game time).
  bool StepUntilScene(const std::string& name, double seconds = 15) {
    for (int i = 0; i < int(seconds * 60) && engine::World::Get().sceneName() != name; ++i) Step();
    return engine::World::Get().sceneName() == name;
  }

  // The end of the process and a new start `away` later: the world and the statics go, the store
  // is read again, the device clock has moved on.
  void Restart(TimeSpan away = {}) {
    const TimeSpan elapsed = TimeSpan::FromSeconds(engine::Time::unscaledTime) + deviceOffset + away;
    engine::PlayerPrefs::Save();
    engine::World::Get().Clear();
    engine::TemplateLibrary::Clear();
    Reset();
    deviceOffset = elapsed;
    Boot(firstScene);
  }

  // The process killed now: what was not committed yet is lost; then a new start `away` later.
  void Kill(TimeSpan away = {}) {
    engine::PlayerPrefs::ForgetUnsaved();
    const TimeSpan elapsed = TimeSpan::FromSeconds(engine::Time::unscaledTime) + deviceOffset + away;
    engine::World::Get().Clear();
    engine::PlayerPrefs::ForgetUnsaved();  // nor what the objects wrote on their way out
    engine::TemplateLibrary::Clear();
    Reset();
    deviceOffset = elapsed;
    Boot(firstScene);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::Get().Step(GameApp::kFrameTime);
  }
  void StepSeconds(double seconds) { Step(int(seconds * 60 + 0.5)); }

  GameManager* gm() { return GameManager::instance(); }
  BaseScene* scene() { return gm() ? gm()->baseScene() : nullptr; }
  CurrentUser* user() { return CurrentUser::main(); }
  // Opens the popup of class T over the scene and lets it start; null when it does not open.
  template <class T>
  T* Open() {
    T* opened = nullptr;
    scene()->OpenPopup<T>([&](T* p) { opened = p; });
    Step(3);
    return opened;
  }

  // Lines logged at info level or above while the test runs.
  void CaptureLog() {
    engine::Log::SetLevel(engine::LogLevel::Info);
    engine::Log::SetSink([this](engine::LogLevel, const std::string& line) { logged.push_back(line); });
  }
  int CountLogged(const std::string& part) const {
    int n = 0;
    for (const auto& l : logged)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }

  // Reports of one event name.
  std::vector<engine::services::LocalAnalytics::Report> Events(const std::string& name) const {
    std::vector<engine::services::LocalAnalytics::Report> out;
    for (const auto& r : analytics->reports())
      if (r.name == name) out.push_back(r);
    return out;
  }
  static std::string Param(const engine::services::LocalAnalytics::Report& r, const std::string& key) {
    for (const auto& [k, v] : r.params)
      if (k == key) return v;
    return "<none>";
  }

  static inline TimeSpan deviceOffset;
  std::string firstScene = StartScene::kSceneName;
  std::string dir;
  engine::services::LocalAnalytics* analytics = nullptr;
  std::vector<std::string> logged;
  engine::LogLevel savedLevel = engine::Log::Level();

 protected:
  // Forgets the booted game: the store, the records, the tables and the clock.
  static void Reset() {
    ProfileManager::Close();
    CurrentUser::SetMain(nullptr);
    TrueTime::Clear();
    ItemCounter::refresh.Clear();
    DataLoader::Reset();
    InboxManager::Reset();
    GameManager::isInit = false;
    engine::Input::Reset();
    engine::Time::Reset();
    deviceOffset = {};
    // The device's clock from kStartUtc on the game's unscaled time, moved by deviceOffset.
    struct FixtureClock : DeviceClock {
      DateTime UtcNow() const override {
        return kStartUtc + TimeSpan::FromSeconds(engine::Time::unscaledTime) + deviceOffset;
      }
    };
    static const FixtureClock clock{};
    TrueTime::deviceClock = &clock;
  }
};

}  // namespace flow_test
