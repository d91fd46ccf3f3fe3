// The preference store's costs: a write and a read of one key in memory, and the per-frame
// commit of one pending write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/PlayerPrefs.h"

namespace {

std::string BenchFile() {
  auto dir = std::filesystem::temp_directory_path() / ("morvi-bench-prefs-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return (dir / "prefs.db").string();
}

void UseBenchStore() {
  static const std::string file = BenchFile();
  engine::PlayerPrefs::SetPath(file);
}

void BM_PrefsSetGet(benchmark::State& state) {
  UseBenchStore();
  for (int i = 0; i < 100; ++i) engine::PlayerPrefs::SetInt("filler" + std::to_string(i), i);
  const std::string key = "Music Volume";
  float v = 0;
  for (auto _ : state) {
    engine::PlayerPrefs::SetFloat(key, v);
    benchmark::DoNotOptimize(v = engine::PlayerPrefs::GetFloat(key, 1.f) + 0.5f);
  }
  engine::PlayerPrefs::Save();
}
BENCHMARK(BM_PrefsSetGet);

void BM_PrefsSetAndSave(benchmark::State& state) {
  UseBenchStore();
  int v = 0;
  for (auto _ : state) {
    engine::PlayerPrefs::SetInt("Lives", ++v);
    engine::PlayerPrefs::Save();
  }
}
BENCHMARK(BM_PrefsSetAndSave);

}  // namespace
