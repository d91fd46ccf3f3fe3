#include "support/TestWorld.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/EngineTypes.h"
#include "engine/PlayerPrefs.h"
#include "engine/Templates.h"
#include "engine/World.h"
#if MORVI_TEST_LAYER >= 1
#include "kit/KitTypes.h"
#endif
#if MORVI_TEST_LAYER >= 2 && __has_include("board/BoardTypes.h")
#include "board/BoardTypes.h"
#define MORVI_HAS_BOARD_TYPES 1
#endif
#if MORVI_TEST_LAYER >= 99
#include "app/common/Bootstrap.h"
#endif

namespace morvi_test {

void Bootstrap() {
#if MORVI_TEST_LAYER >= 99
  RegisterAllTypes();
#else
  engine::RegisterEngineTypes();
#if MORVI_TEST_LAYER >= 1
  RegisterKitTypes();
#endif
#ifdef MORVI_HAS_BOARD_TYPES
  RegisterBoardTypes();
#endif
#endif
  // Tests never touch the player's own data: everything goes to a folder of this process,
  // removed when the tests end.
  ::setenv("MORVI_DATA_DIR", TempDir("data").c_str(), 1);
  engine::PlayerPrefs::SetPath(TempDir("prefs") + "/prefs.db");
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("morvi-test-" + std::to_string(::getpid())), ec);
  });
}

std::string TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("morvi-test-" + std::to_string(::getpid())) / name;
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
}

}  // namespace morvi_test
