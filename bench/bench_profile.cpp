// Player data store costs: one ciphered profile value written and read back from the store, and
// the player record with 500 level statistics saved to the device.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileData.h"
#include "kit/profile/ProfileManager.h"
#include "kit/profile/UserUtils.h"

namespace {

std::string BenchStore(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("morvi-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / (name + ".db");
  std::filesystem::remove(file);
  return file.string();
}

void OpenStore(const std::string& name) {
  engine::Log::SetLevel(engine::LogLevel::Error);
  engine::PlayerPrefs::SetPath(BenchStore(name));
  ProfileManager::Close();
  ProfileManager::init("bench-password", "bench-salt-0001", 1234);
}

// Write a new value (cipher and put), then read it back as a fresh typed value does at start-up
// (cipher the tag, find it, decipher and parse the value).
void BM_ProfileValueWriteAndReadBack(benchmark::State& state) {
  OpenStore("values");
  IntProfileData value("bench.counter", 0);
  int i = 0;
  for (auto _ : state) {
    value.setValue(++i);
    IntProfileData again("bench.counter", 0);
    benchmark::DoNotOptimize(again.Data());
  }
  engine::PlayerPrefs::Save();
  ProfileManager::Close();
}
BENCHMARK(BM_ProfileValueWriteAndReadBack)->Unit(benchmark::kMicrosecond);

// The whole save: text, check sum, both keys and the commit to the file.
void BM_SavePlayerRecord500Levels(benchmark::State& state) {
  OpenStore("record");
  CurrentUser user;
  user.userID = "bench-player";
  for (int id = 0; id <= 10; ++id) user.inventory.Set(static_cast<ItemID>(id), 5 + id);
  for (int level = 1; level <= 500; ++level)
    user.UpdateLevelStatistic(level, [&](User::LevelStatistic& s) {
      s.bestScore = 1000 + level * 37;
      s.totalCount = 3;
      s.successedCount = 1;
      s.failedCount = 1;
      s.escapedCount = 1;
    });
  int round = 0;
  for (auto _ : state) {
    user.sessions.Find(1)->bestScore = ++round;  // a changed record each time
    UserUtils::WriteProfileOnDevice(user);
  }
  ProfileManager::Close();
}
BENCHMARK(BM_SavePlayerRecord500Levels)->Unit(benchmark::kMillisecond);

}  // namespace
