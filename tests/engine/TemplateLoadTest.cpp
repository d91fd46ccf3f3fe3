// Template texts are parsed once per run and the parse kept for the levels after: a template (or
// its base) whose file changed between two loads must be read as it is now, and a text that no
// longer parses must fail, not fall back on the kept parse.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class TemplateLoad : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    dir = morvi_test::TempDir("template_load");
    std::filesystem::create_directories(dir + "/Templates");
    oldRoot = Resources::Root();
    Resources::SetRoot(dir);
  }
  void TearDown() override {
    Resources::SetRoot(oldRoot);
    WorldTest::TearDown();
  }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir + "/Templates/" + name + ".json") << text;
  }
  // Loads the template afresh, as a new level does.
  GameObject* LoadAgain() {
    TemplateLibrary::Clear();
    World::Get().Clear();
    return TemplateLibrary::Load("Templates/Piece");
  }
  std::string dir, oldRoot;
};

TEST_F(TemplateLoad, AChangedTemplateOrBaseIsReadAsItIsNow) {
  Write("Base", R"({"name": "Base", "position": [1, 2, 0], "tag": "first"})");
  Write("Piece", R"({"name": "Piece", "base": "Templates/Base", "position": [3, 4, 0]})");
  GameObject* piece = LoadAgain();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->transform()->localPosition->x, 3);
  EXPECT_EQ(piece->tag, "first");

  // Same lengths: only the texts tell the files apart.
  Write("Base", R"({"name": "Base", "position": [1, 2, 0], "tag": "again"})");
  Write("Piece", R"({"name": "Piece", "base": "Templates/Base", "position": [5, 6, 0]})");
  piece = LoadAgain();
  EXPECT_EQ(piece->transform()->localPosition->x, 5);
  EXPECT_EQ(piece->tag, "again");
  // Unchanged, a second level gets its own objects with the same settings.
  GameObject* next = LoadAgain();
  EXPECT_EQ(next->transform()->localPosition->y, 6);

  Write("Piece", R"({"name": "Piece", "base": "Templates/Base", "position": [5, 6, 0)");
  EXPECT_THROW(LoadAgain(), TemplateError);
}

// Kept over a world reset for the next level, a template is used again while its files stand as
// they did, and loaded afresh (with every other) once one of them, its base among them, changed.
TEST_F(TemplateLoad, AKeptTemplateStaysUntilOneOfItsFilesChanges) {
  Write("Base", R"({"name": "Base", "tag": "first"})");
  Write("Piece", R"({"name": "Piece", "base": "Templates/Base", "position": [3, 4, 0]})");
  Write("Other", R"({"name": "Other"})");
  GameObject* piece = LoadAgain();
  GameObject* other = TemplateLibrary::Load("Templates/Other");
  GameObject* fromText = TemplateLibrary::LoadText(R"({"name": "FromText"})", "text");
  GameObject* level = GameObject::Create("LevelObject");
  Ref<GameObject> clone(TemplateLibrary::Instantiate(piece));
  const Ref<GameObject> levelRef(level);

  auto nextLevel = [] {
    TemplateLibrary::KeepForNextLevel();
    World::Get().ClearKeepingTemplates();
  };
  nextLevel();
  EXPECT_FALSE(levelRef) << "the level's own objects go";
  EXPECT_FALSE(clone) << "so do the clones";
  EXPECT_EQ(TemplateLibrary::FindByName("FromText"), nullptr) << "a template from text has no file to check";
  (void)fromText;
  EXPECT_EQ(TemplateLibrary::Load("Templates/Piece"), piece);
  EXPECT_EQ(TemplateLibrary::Load("Templates/Other"), other);
  // A clone of a kept template is a live object of the new level.
  GameObject* again = TemplateLibrary::Instantiate(piece);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->tag, "first");

  // The base changes (a later time, as a write a tick later gives): everything is loaded afresh.
  Write("Base", R"({"name": "Base", "tag": "again"})");
  const auto later = std::filesystem::last_write_time(dir + "/Templates/Base.json") + std::chrono::seconds(2);
  std::filesystem::last_write_time(dir + "/Templates/Base.json", later);
  nextLevel();
  GameObject* renewed = TemplateLibrary::Load("Templates/Piece");
  EXPECT_EQ(renewed->tag, "again");
  EXPECT_EQ(renewed->transform()->localPosition->x, 3);
  EXPECT_EQ(TemplateLibrary::Loaded().size(), 1u) << "the other template went too, to be loaded when asked";

  // A removed file is a change as well.
  nextLevel();
  std::filesystem::remove(dir + "/Templates/Piece.json");
  EXPECT_THROW(TemplateLibrary::Load("Templates/Piece"), TemplateError);
}

// The others reach a template by its name: a file without one is refused by name, not left to show
// as their missing references; a name taken from the base is a name.
TEST_F(TemplateLoad, ATemplateFileWithoutANameIsRefusedNamingTheFile) {
  Write("Piece", R"({"components": []})");
  try {
    LoadAgain();
    ADD_FAILURE() << "a template without a name loaded";
  } catch (const TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("Templates/Piece.json: template: a template needs a \"name\""),
              std::string::npos)
        << e.what();
  }
  Write("Base", R"({"name": "Piece", "tag": "from base"})");
  Write("Piece", R"({"base": "Templates/Base"})");
  GameObject* piece = LoadAgain();
  ASSERT_NE(piece, nullptr);
  EXPECT_EQ(piece->name, "Piece");
}

}  // namespace
