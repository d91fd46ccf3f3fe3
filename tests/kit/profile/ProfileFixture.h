#pragma once
// A clean profile store for each test: its own preference file, the store closed, no player
// record, a fresh app clock and a local analytics service that keeps its reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/services/LocalAnalytics.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/time/TrueTime.h"
#include "kit/ui/ItemCounter.h"
#include "support/ServicesUp.h"
#include "support/TestWorld.h"

namespace profile_test {

inline constexpr const char* kPassword = "test-password";
inline constexpr const char* kSalt = "test-salt-123";
inline constexpr int kXor = 12345;

class ProfileFixture : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    ProfileManager::Close();
    CurrentUser::SetMain(nullptr);
    TrueTime::Clear();
    ItemCounter::refresh.Clear();
    dir = morvi_test::TempDir(std::string("profile-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    engine::PlayerPrefs::SetPath(dir + "/prefs.db");
    auto local = std::make_unique<engine::services::LocalAnalytics>();
    local->Initialize();
    analytics = local.get();
    engine::services::Analytics::Install(std::move(local));
    morvi_test::StartAnalytics(analytics);
  }
  void TearDown() override {
    engine::Log::SetSink({});
    CurrentUser::SetMain(nullptr);
    ProfileManager::Close();
    TrueTime::Clear();
    engine::PlayerPrefs::Save();
    engine::services::Analytics::Install(nullptr);
    WorldTest::TearDown();
  }

  static void Open() { ProfileManager::init(kPassword, kSalt, kXor); }

  // The end of the process and a new start: what is not committed is lost, the store is opened
  // again from the file.
  static void Restart() {
    ProfileManager::Close();
    engine::PlayerPrefs::ForgetUnsaved();
    Open();
  }

  // Lines logged at warning level or above while the test runs.
  void CaptureLog() {
    engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level >= engine::LogLevel::Warn) logged.push_back(line);
    });
  }

  std::string dir;
  engine::services::LocalAnalytics* analytics = nullptr;
  std::vector<std::string> logged;
};

}  // namespace profile_test
