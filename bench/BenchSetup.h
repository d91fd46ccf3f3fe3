#pragma once
// The one-time set-up every benchmark program of a whole level shares: quiet logs, every
// component type registered, the runtime's number formatting, and a preference file of its own,
// emptied first: what an earlier run left in it (its write-ahead log among it) would change the
// store's work, so two runs of a benchmark do the same work only when both start from nothing.
#include <filesystem>
#include <string>
#include <system_error>

#include "app/common/Bootstrap.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/content/Content.h"

inline void BenchSetup(const char* prefsPath) {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Log::SetLevel(engine::LogLevel::Error);
  RegisterAllTypes();
  Content::StartRuntime();
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    std::error_code ignored;
    std::filesystem::remove(std::string(prefsPath) + suffix, ignored);
  }
  engine::PlayerPrefs::SetPath(prefsPath);
}
