#pragma once
// The scene a level is played in, with the game's own templates: the registry loaded from
// "Content", the project settings, the field and session assistants and a private preference
// store. Helpers read designs (shipped or written in the test), start a session and build its
// field frame by frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/design/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "board/session/GameState.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "kit/content/Content.h"
#include "kit/content/Project.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "kit/values/PlayRandom.h"
#include "support/BoardScene.h"
#include "support/TestWorld.h"

namespace level_test {

// A small design: `color` colours on a width x height grid of plain chips of generated colour,
// with generators on the top row. `slots` replaces the slot records when given, `root` adds root
// attributes, `goals` replaces the goal records.
inline std::string DesignText(int width, int height, const std::string& root = "", const std::string& slots = "",
                              const std::string& goals = R"~(<goal type="StarsGoal" />)~", int color = 4,
                              const std::string& extra = "") {
  std::string attributes =
      "type=\"MatchClickRule\" bonus=\"BombsBonus\" number=\"3\" deep=\"0\" deepHeight=\"12\" "
      "tazletsizeW=\"3\" tazletsizeH=\"3\" fullFragment=\"0\" maxCreatedFragment=\"0\" "
      "beforeSolveMaxFragment=\"0\" createdSameFragment=\"false\" color=\"" +
      std::to_string(color) + "\" size=\"(" + std::to_string(width) + ", " + std::to_string(height) +
      ")\" star1=\"100\" star2=\"200\" star3=\"300\" moves=\"25\" path=\"\"";
  // An attribute given in `root` replaces the default one.
  for (size_t at = root.find("=\""); at != std::string::npos; at = root.find("=\"", at + 2)) {
    size_t start = root.rfind(' ', at);
    start = start == std::string::npos ? 0 : start + 1;
    const std::string name = root.substr(start, at - start);
    const size_t mine = attributes.find(" " + name + "=\"");
    const size_t first = attributes.rfind(name + "=\"", 0) == 0 ? 0 : mine;
    if (first == std::string::npos) continue;
    const size_t valueEnd = attributes.find('"', attributes.find("=\"", first) + 2);
    attributes.erase(first, valueEnd + 1 - first);
  }
  std::string text = "<level " + attributes + " " + root + ">\n";
  text += "<parameters />\n<goals>" + goals + "</goals>\n<extensions />\n<slots>\n";
  if (!slots.empty()) {
    text += slots;
  } else {
    for (int x = 0; x < width; ++x)
      for (int y = 0; y < height; ++y) {
        text += "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) + ")\">";
        if (y == height - 1) text += R"~(<c name="Generator" type="2" />)~";
        text += R"~(<c name="SimpleChip" type="0"><p name="color" value="0" color="100" /></c></slot>)~";
        text += "\n";
      }
  }
  text += "</slots>\n" + extra + "</level>\n";
  return text;
}

// A slot record with one plain chip of the given design colour (100: generated).
inline std::string ChipSlot(int x, int y, int color = 100) {
  return "<slot position=\"(" + std::to_string(x) + ", " + std::to_string(y) +
         ")\"><c name=\"SimpleChip\" type=\"0\"><p name=\"color\" value=\"0\" color=\"" + std::to_string(color) +
         "\" /></c></slot>\n";
}

class LevelTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    morvi_test::ResetBoard();
    dir = morvi_test::UseFreshPrefs("level-");
    SeedRandomStreams(20240611);
    Project::randomSeed = 77;

    const auto errors = morvi_test::ErrorsLoggedBy(
        [] { engine::TemplateLibrary::Instantiate(engine::TemplateLibrary::Load("Content")); });
    ASSERT_TRUE(Content::HasMain() && Content::main()->IsInitialized());
    ASSERT_TRUE(errors.empty()) << errors.front();

    const auto scene = morvi_test::BoardScene::Make();
    project = scene.project;
    field = scene.field;
    sessions = scene.sessions;
  }

  void TearDown() override {
    engine::Log::SetSink({});
    morvi_test::ResetBoard();
    engine::PlayerPrefs::Save();
    WorldTest::TearDown();
  }

  static std::shared_ptr<LevelDesign> Read(const std::string& text, const std::string& source = "test") {
    return LevelDesign::Parse(text, source);
  }
  static std::shared_ptr<LevelDesign> ReadResource(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) throw std::runtime_error("missing resource " + path);
    return LevelDesign::Parse(*text, path);
  }
  // Every shipped design, by resource path.
  static std::vector<std::string> ShippedDesigns() {
    std::vector<std::string> out;
    for (const char* folder : {"ZumbrelLevels", "Levels"})
      for (const auto& name : engine::Resources::List(folder)) out.push_back(std::string(folder) + "/" + name);
    return out;
  }

  std::shared_ptr<SessionInfo> Start(const std::shared_ptr<LevelDesign>& design) {
    SessionInfo::current = std::make_shared<SessionInfo>(design);
    return SessionInfo::current;
  }
  // Builds the current session's field; the number of frames it took.
  int Build() {
    engine::RoutineHandle build = field->StartCoroutine(field->CreateField(), "CreateField");
    int frames = 0;
    while (build.IsRunning() && frames < 600) {
      engine::World::Get().Step(1.f / 60.f);
      ++frames;
    }
    EXPECT_FALSE(build.IsRunning()) << "the field was not built";
    return frames;
  }

  std::string dir;
  Project* project = nullptr;
  FieldAssistant* field = nullptr;
  SessionAssistant* sessions = nullptr;
};

}  // namespace level_test
