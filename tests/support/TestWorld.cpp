/*
 * Keeps tests apart on disk and in memory. Named folders sit under one temporary root per process,
 * marked with its pid, and the fixture empties the shared world and templates around each test.
 */
#include "support/TestWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/common/Bootstrap.h"
#include "engine/EngineTypes.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/World.h"

namespace morvi_test {

void Bootstrap() {
  RegisterAllTypes();
  // Tests never touch the player's own data: everything goes to a folder of this process,
  // removed when the tests end.
  ::setenv("MORVI_DATA_DIR", TempDir("data").c_str(), 1);
  engine::PlayerPrefs::SetPath(TempDir("prefs") + "/prefs.db");
  std::atexit([] {
    // With an error code, a failed removal does not throw while the process exits.
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("morvi-test-" + std::to_string(::getpid())),
                                ec);
  });
}

std::string TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("morvi-test-" + std::to_string(::getpid())) / name;
  // Asking twice for one name wipes what the first caller stored there.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void WorldTest::SetUp() {
  engine::World::Get().Clear();
  engine::TemplateLibrary::Clear();
  engine::World::Get().Clear();
}

void WorldTest::TearDown() {
  engine::TemplateLibrary::Clear();
  engine::World::Get().Clear();
  // Runs after the world is cleared, so objects being destroyed can still reach their services.
  for (auto& remove : removals) remove();
  removals.clear();
}

}  // namespace morvi_test
