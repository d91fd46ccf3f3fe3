// Paths taken from data (a template's base, a template to load, a clip, a sprite or a sound name)
// stay inside the resources folder: one that would leave it is refused with an error naming it,
// even when the file it names exists and would load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/video/VideoPlayer.h"
#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct PathCase {
  const char* name;
  // The path as the data gives it; "@" stands for the folder holding the resources folder.
  const char* path;
};

class ResourcePathTest : public morvi_test::WorldTest, public testing::WithParamInterface<PathCase> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    root = morvi_test::TempDir("resource_paths") + "/res";
    fs::create_directories(root + "/Templates");
    fs::create_directories(root + "/Sounds");
    // A template beside the resources folder, which a path out of it would reach.
    outside = fs::path(root).parent_path().string();
    std::ofstream(outside + "/Secret.json") << R"({"name": "Secret", "tag": "outside"})";
    std::ofstream(root + "/Templates/Inside.json") << R"({"name": "Inside", "tag": "inside"})";
    oldRoot = Resources::Root();
    Resources::SetRoot(root);
    Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level >= LogLevel::Error) errors.push_back(line);
    });
  }
  void TearDown() override {
    Log::SetSink({});
    Resources::SetRoot(oldRoot);
    TemplateLibrary::Clear();
    WorldTest::TearDown();
  }
  std::string Path() const {
    std::string p = GetParam().path;
    if (const auto at = p.find('@'); at != std::string::npos) p.replace(at, 1, outside);
    return p;
  }
  std::string root, outside, oldRoot;
  std::vector<std::string> errors;
};

TEST_P(ResourcePathTest, APathOutOfTheResourcesFolderIsRefusedWithItsName) {
  const std::string path = Path();
  // The file is there: only the check keeps it out.
  ASSERT_TRUE(fs::exists(fs::path(path.front() == '/' ? path : root + "/" + path).string() + ".json") ||
              path.front() == '~');

  EXPECT_TRUE(Resources::CheckPath(path).has_value());
  EXPECT_FALSE(Resources::Resolve(path).has_value());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
  // Sprites and sounds are looked up under their folders.
  EXPECT_FALSE(Resources::Resolve("Sounds/../" + path).has_value());

  // As a template's base, and as the template asked for.
  std::ofstream(root + "/Templates/Piece.json") << R"({"name": "Piece", "base": ")" + path + R"("})";
  try {
    TemplateLibrary::Load("Templates/Piece");
    ADD_FAILURE() << "a base out of the folder loads";
  } catch (const TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("base"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_THROW(TemplateLibrary::Load(path), TemplateError);

  // As a clip: the player says why and plays nothing.
  std::vector<std::string> heard;
  auto* player = GameObject::Create("Video")->AddComponent<VideoPlayer>();
  player->clip = path;
  player->errorReceived = [&](const std::string& why) { heard.push_back(why); };
  player->Play();
  EXPECT_FALSE(player->isPlaying());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_NE(heard[0].find(path), std::string::npos) << heard[0];
}

INSTANTIATE_TEST_SUITE_P(Paths, ResourcePathTest,
                         testing::Values(PathCase{"Absolute", "@/Secret"}, PathCase{"Parent", "../Secret"},
                                         PathCase{"ParentInside", "Templates/../../Secret"},
                                         PathCase{"Home", "~/Secret"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResourcePath, NamesInsideTheFolderStillResolve) {
  for (const char* ok : {"Templates/Inside", "Templates/a..b", "..hidden/x", "Templates/./Inside"})
    EXPECT_FALSE(Resources::CheckPath(ok).has_value()) << ok;
}

}  // namespace
