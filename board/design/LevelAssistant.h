#pragma once
// Finds a level design by number in the level set in use and reads its header for the menus; the
// whole design is read when the level is selected or started.
#include <memory>
#include <optional>
#include <string>

#include "board/session/ILevelShell.h"
#include "engine/Routine.h"
#include "kit/content/AssistantBase.h"

class LevelDesign;

class LevelAssistant : public AssistantBase<LevelAssistant> {
 public:
  // The design loaded last; none when loading failed.
  std::shared_ptr<LevelDesign> design;
  bool IsInit = false;
  // The game scene as the level's scene passes it on, given once by the scene that builds the
  // assistant: whether the game is ready, how many levels it offers, the out-of-lives popup.
  // None: the defaults of a level alone.
  ILevelFlow* flow = nullptr;

  void Awake() override;

  // The folder of the level set in use: the one asked for on the command line, else
  // "ZumbrelLevels" while the remote setting "use_new_game_design" reads 1 (its default), else
  // "Levels".
  static std::string LevelFolder();
  static inline std::optional<std::string> folderOverride;
  // "ZumbrelLevels/level_" or "Levels/level_" followed by the number.
  static std::string LevelPath(int number);
  // The number of level designs in the set in use.
  static int LevelCount();

  // Reads the header of level n into `design`.
  void LoadLevel(int levelIndex);
  // The player chose a level: its design is read in full and becomes the selected one.
  void SelectDesign(int levelNumber);
  // The design loaded last (the number is not used).
  std::shared_ptr<LevelDesign> GetDesign(int levelNumber);
  void StartLevel(int number);
  // Starts the player's level.
  void StartCurrentLevel();

 private:
  engine::Routine IEStart();
  ILevelFlow& Flow() { return flow ? *flow : standIn_; }
  // The number of levels the game offers: the flow's count, else the designs of the set.
  int OfferedLevels();
  ILevelFlow standIn_;
};
