/*
 * Turns a level number into a design and passes it to the menus or to a session. LoadLevel fills
 * `design`, usually with the header alone, and leaves it null when there is no such level or it
 * does not read. SelectDesign goes on to the full design and publishes it as
 * LevelDesign::selected, while StartLevel hands the loaded one to the running session assistant.
 */
#include "board/design/LevelAssistant.h"

#include "board/design/LevelDesign.h"
#include "board/session/GameState.h"
#include "board/session/SessionAssistant.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "kit/content/Project.h"
#include "kit/profile/CurrentUser.h"
#include "kit/values/PlayRandom.h"
#include "online/services/remote/FirebaseRemoteManager.h"

using engine::Log;

void LevelAssistant::Awake() { StartCoroutine(IEStart(), "IEStart"); }

engine::Routine LevelAssistant::IEStart() {
  // The wait can last many frames, and `design` may be set by others in the meantime.
  co_await engine::Until([this] { return Flow().IsGameReady(); });
  IsInit = true;
  // A design set before the game was ready (a level started from its own text) stays.
  if (!design) LoadLevel(1);
}

std::string LevelAssistant::LevelFolder() {
  if (folderOverride) return *folderOverride;
  return FirebaseRemoteManager::isEnableZumbrel() ? "ZumbrelLevels" : "Levels";
}

std::string LevelAssistant::LevelPath(int number) { return LevelFolder() + "/level_" + std::to_string(number); }

int LevelAssistant::LevelCount() { return engine::Resources::CountFiles(LevelFolder()); }

int LevelAssistant::OfferedLevels() {
  // A negative count means that the flow does not know; 0 is a real answer and offers no level.
  if (const int count = Flow().LevelCount(); count >= 0) return count;
  return LevelCount();
}

void LevelAssistant::LoadLevel(int levelIndex) {
  // Only the upper end is tested here; any other number without a file ends at the missing text
  // below.
  if (OfferedLevels() < levelIndex) {
    design = nullptr;
    Log::Info("No more level");
    return;
  }
  const std::string path = LevelPath(levelIndex);
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    design = nullptr;
    Log::Warn("Not found level_{}", levelIndex);
    return;
  }
  try {
    design = LevelDesign::Preload(*text, path);
  } catch (const LevelDesignError& e) {
    design = nullptr;
    Log::Error("{}", e.what());
  }
}

void LevelAssistant::SelectDesign(int levelNumber) {
  // A choice made during a UI animation is ignored, and the earlier selection stays.
  if (GameState::uiAnimation > 0) return;
  LoadLevel(levelNumber);
  Project::randomSeed = PlayRandom::Range(9, 999);
  LevelDesign::selected = design;
  if (!LevelDesign::selected) {
    Log::Info("Da dat max level roi");
    return;
  }
  if (!LevelDesign::selected->IsLoaded()) {
    try {
      // Load may return a new object, so both pointers have to be replaced, or `design` would keep
      // the header alone.
      LevelDesign::selected = LevelDesign::selected->Load();
      design = LevelDesign::selected;
    } catch (const LevelDesignError& e) {
      Log::Error("{}", e.what());
      LevelDesign::selected = nullptr;
      design = nullptr;
      return;
    }
  }
  CurrentUser* user = CurrentUser::main();
  if (user && user->lifeSystem && !user->lifeSystem->HasLife()) Flow().OnPopupOutOfLife();
}

std::shared_ptr<LevelDesign> LevelAssistant::GetDesign(int /*levelNumber*/) { return design; }

void LevelAssistant::StartLevel(int number) {
  // Unlike in LoadLevel, a number beyond the offered levels leaves the current design and
  // selection alone.
  if (OfferedLevels() < number) {
    Log::Info("No more level");
    return;
  }
  LoadLevel(number);
  LevelDesign::selected = design;
  if (design && SessionAssistant::HasMain()) SessionAssistant::main()->StartSession(design);
}

void LevelAssistant::StartCurrentLevel() {
  const CurrentUser* user = CurrentUser::main();
  StartLevel(user ? user->level() : 1);
}
