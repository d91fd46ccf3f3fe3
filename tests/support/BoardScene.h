#pragma once
// The scene pieces every board fixture builds the same way: a board with no statics left from a
// level before, player data in a folder of the test's own, template loads that report what they
// logged, and the project with the two assistants a level is played through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/design/LevelDesign.h"
#include "board/session/BoardStatics.h"
#include "board/session/FieldAssistant.h"
#include "board/session/GameState.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "kit/content/Project.h"
#include "kit/profile/CurrentUser.h"
#include "kit/profile/ProfileManager.h"
#include "support/TestWorld.h"

namespace morvi_test {

// What a level leaves behind, and the player's records, all cleared. The feedback and colour
// seams stay: the layers above install theirs once for the whole run, and a fixture that wants
// the board alone takes them away itself.
inline void ResetBoard() {
  BoardStatics::Clear();
  LevelDesign::selected.reset();
  Slot::interactive = std::vector<int2>{};
  CurrentUser::SetMain(nullptr);
  ProfileManager::Close();
  GameState::Reset();
}

// Player data in a fresh folder named `prefix` and the running test's name; gives the folder.
inline std::string UseFreshPrefs(const std::string& prefix) {
  const std::string dir = TempDir(prefix + testing::UnitTest::GetInstance()->current_test_info()->name());
  engine::PlayerPrefs::SetPath(dir + "/prefs.db");
  return dir;
}

// Runs `load` and gives the errors it logged.
inline std::vector<std::string> ErrorsLoggedBy(const std::function<void()>& load) {
  std::vector<std::string> errors;
  engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
    if (level >= engine::LogLevel::Error) errors.push_back(line);
  });
  load();
  engine::Log::SetSink({});
  return errors;
}

// The project and the field and session assistants.
struct BoardScene {
  Project* project = nullptr;
  FieldAssistant* field = nullptr;
  SessionAssistant* sessions = nullptr;

  static BoardScene Make() {
    BoardScene scene;
    scene.project = engine::GameObject::Create("Project")->AddComponent<Project>();
    auto* assistants = engine::GameObject::Create("Assistants");
    scene.field = assistants->AddComponent<FieldAssistant>();
    scene.sessions = assistants->AddComponent<SessionAssistant>();
    return scene;
  }
};

}  // namespace morvi_test
