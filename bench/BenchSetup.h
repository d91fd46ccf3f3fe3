#pragma once
// The one-time set-up every benchmark program of a whole level shares: quiet logs, every
// component type registered, the runtime's number formatting, and a preference file of its own.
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
  engine::PlayerPrefs::SetPath(prefsPath);
}
