#include "support/TestWorld.h"

#include <unistd.h>

#include <filesystem>

#include "app/common/Bootstrap.h"
#include "engine/Templates.h"
#include "engine/World.h"

namespace morvi_test {

void Bootstrap() { RegisterAllTypes(); }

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
