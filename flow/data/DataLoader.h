#pragma once
// The game's read-only tables, read once at start-up and kept for the run: the feature-unlock
// table, the item catalogue, the membership and video-reward tables, the help pages and the
// starter packs; and the six language tables of the current language (texts, story bands,
// tutorial texts), read again when the language changes.
//
// A table that is missing or does not read keeps its default (empty) with one log line naming the
// file; nothing here throws.
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "flow/data/ItemData.h"
#include "flow/data/StoryPicData.h"
#include "flow/popups/help/HelpData.h"

namespace engine {
class Component;
}

class DataLoader {
 public:
  static inline bool isLoaded = false;
  static inline bool isLangReady = false;

  static inline nlohmann::ordered_json dataLocalization;
  static inline nlohmann::ordered_json dataLocalization_Story_Level_1_100;
  static inline nlohmann::ordered_json dataLocalization_Story_Level_101_150;
  static inline nlohmann::ordered_json dataLocalization_Story_Level_151_200;
  static inline nlohmann::ordered_json dataLocalization_Story_Level_201_250;
  static inline nlohmann::ordered_json dataUnlockFeatures;
  static inline nlohmann::ordered_json dataLocalizationTutorial;
  static inline Morvi::Vip::DailyRewardData VipData;
  static inline RewardData videoRewardData;
  static inline ItemData_Desc itemData;
  static inline HelpDataRoot helpPowerStreak, helpInbox, helpPiggyBank, helpSendLives, helpVipMember, helpBoosterStart,
      helpCollectPuzzle;
  static inline std::array<StarterPackData, 3> StarterPacks;
  // The story pages after won levels ("StoryPicData/StoryPicData").
  static inline StoryPicdata storyPicData;

  // The data tables, one read a frame (a routine on `host`); ends at once when already loaded.
  static engine::Routine Load(engine::Component* host);
  // The same reads at once (tests and tools).
  static void LoadNow();
  // The six language tables of a language folder ("English", "Japan", ...).
  static void LoadLanguage(const std::string& folder);

  // The player level at which a feature unlocks: 1 with the unlock-all switch, for a missing key
  // or one that is not a number.
  static int LevelUnlock(const std::string& key);
  // The tutorial table's text for a key; "" (and a log line) when it has none.
  static std::string GetLocalizationTutorial(const std::string& key);

  // A JSON table by resource path, keeping the order of its members; none, with one log line
  // naming the file, when it is missing or does not read.
  static std::optional<nlohmann::ordered_json> ReadTable(const std::string& path);

  // Forgets every table (tests).
  static void Reset();

 private:
  static void ReadUnlockAndRecords(int step);
  static constexpr int kSteps = 15;
};
