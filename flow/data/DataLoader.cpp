/*
 * Fills the static tables from JSON resources in two ways: raw JSON objects kept as they are, and
 * typed records that pass through their own FromJson check. The start-up tables are numbered
 * steps, so the same switch serves Load, which pauses between steps, and LoadNow, which runs them
 * in one go. Both then start RetentionService and set isLoaded. Language tables follow a separate
 * path through LoadLanguage and isLangReady. The lookups can be called before any load, because
 * they fall back to a default when the table is not an object.
 */
#include "flow/data/DataLoader.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "flow/manager/GameManager.h"
#include "flow/services/RetentionService.h"

using engine::Log;

namespace {

// Reads a record table through its reader; on any fault the record keeps its default.
template <class T>
void ReadRecord(const std::string& path, T& into) {
  // ReadTable has already logged why it returned nothing, so leaving quietly here keeps it to one
  // log line per fault.
  auto json = DataLoader::ReadTable(path);
  if (!json) return;
  std::string error;
  std::optional<T> value;
  // FromJson can refuse in two ways: it returns nothing with a reason, or the JSON library throws
  // when a member has the wrong type, such as a text where a number is read. The catch turns the
  // second into the first, so both end in the same log line.
  try {
    value = T::FromJson(*json, error);
  } catch (const nlohmann::json::exception& e) {
    error = e.what();
  }
  if (!value) {
    Log::Error("the table {} is refused: {}", path, error);
    return;
  }
  // The target is touched only after the whole record was read, so a refused table never leaves it
  // half filled.
  into = std::move(*value);
}

// Unlike ReadRecord, this overwrites the target on failure too, with an empty object. When the
// language changes, a missing table thus leaves no texts of the previous language behind.
void ReadJson(const std::string& path, nlohmann::ordered_json& into) {
  auto json = DataLoader::ReadTable(path);
  into = json && json->is_object() ? *json : nlohmann::ordered_json::object();
  if (json && !json->is_object()) Log::Error("the table {} is not a JSON object", path);
}

}  // namespace

// A missing file and a file with broken syntax both come back as nullopt; the log line tells them
// apart. The shape of the JSON is not checked here but by the callers.
std::optional<nlohmann::ordered_json> DataLoader::ReadTable(const std::string& path) {
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    Log::Error("the table {} is missing", path);
    return std::nullopt;
  }
  try {
    return engine::ParseJson(*text, path);
  } catch (const engine::JsonError& e) {
    Log::Error("the table {} is not valid JSON: {}", path, e.what());
    return std::nullopt;
  }
}

// Reads one table per call. The steps run without a gap from 0 to 14 and must agree with kSteps: a
// table added as step 15 is not reached until kSteps becomes 16.
void DataLoader::ReadUnlockAndRecords(int step) {
  switch (step) {
    case 0:
      ReadJson("UnlockFeatures/UnlockFeatures", dataUnlockFeatures);
      break;
    case 1:
      ReadRecord("VipData/Decrypt/VipDailyReward", VipData);
      break;
    case 2:
      ReadRecord("VideoReward/Decrypt/VideoReward", videoRewardData);
      break;
    case 3:
      ReadRecord("ItemData/Item", itemData);
      break;
    case 4:
      ReadRecord("HelpData/PowerStreak", helpPowerStreak);
      break;
    case 5:
      ReadRecord("HelpData/Inbox", helpInbox);
      break;
    case 6:
      ReadRecord("HelpData/PiggyBank", helpPiggyBank);
      break;
    case 7:
      ReadRecord("HelpData/SendLives", helpSendLives);
      break;
    case 8:
      ReadRecord("HelpData/Vipmember", helpVipMember);
      break;
    case 9:
      ReadRecord("HelpData/BoosterStart", helpBoosterStart);
      break;
    case 10:
      ReadRecord("HelpData/CollectPuzzle", helpCollectPuzzle);
      break;
    default:
      // Steps 11 to 13 map to pack indexes 0 to 2: step 12 reads "StarterPack/StarterPack1" into
      // StarterPacks[1]. The bounds keep the index inside the array of three.
      if (step >= 11 && step < 14)
        ReadRecord("StarterPack/StarterPack" + std::to_string(step - 11), StarterPacks[step - 11]);
      else if (step == 14) ReadRecord("StoryPicData/StoryPicData", storyPicData);
      break;
  }
}

engine::Routine DataLoader::Load(engine::Component* host) {
  if (isLoaded) {
    // Tables read by an earlier start of this process (tests): the records still load.
    RetentionService::Get().Load(host);
    co_return;
  }
  for (int step = 0; step < kSteps; ++step) {
    ReadUnlockAndRecords(step);
    // The pause also follows the last step, so isLoaded turns true after one more wait, not
    // together with the last table.
    co_await engine::NextFrame();
  }
  // The achievements and daily quests load on their own; the tables do not wait for them.
  RetentionService::Get().Load(host);
  // Set after all steps, so code that waits for this flag does not see a partly read set.
  isLoaded = true;
  Log::Info("----------------Init DataLoader------------------");
}

void DataLoader::LoadNow() {
  if (isLoaded) {
    RetentionService::Get().Load(nullptr);
    return;
  }
  for (int step = 0; step < kSteps; ++step) ReadUnlockAndRecords(step);
  RetentionService::Get().Load(nullptr);
  isLoaded = true;
}

void DataLoader::LoadLanguage(const std::string& folder) {
  const std::string base = "Languages/" + folder;
  ReadJson(base + "/Localization", dataLocalization);
  ReadJson(base + "/Localization_Story_Level_1_100", dataLocalization_Story_Level_1_100);
  ReadJson(base + "/Localization_Story_Level_101_150", dataLocalization_Story_Level_101_150);
  ReadJson(base + "/Localization_Story_Level_151_200", dataLocalization_Story_Level_151_200);
  ReadJson(base + "/Localization_Story_Level_201_250", dataLocalization_Story_Level_201_250);
  ReadJson(base + "/Localization_Tutorial", dataLocalizationTutorial);
  // Says that the reads were made, not that texts were found: a folder without tables still ends
  // with the flag set and six empty objects.
  isLangReady = true;
}

int DataLoader::LevelUnlock(const std::string& key) {
  if (GameManager::HasInstance() && GameManager::instance()->isUnlockAll) return 1;
  auto it = dataUnlockFeatures.is_object() ? dataUnlockFeatures.find(key) : dataUnlockFeatures.end();
  // The object test comes first because the table is a JSON null until it is loaded; in that state
  // each key gives level 1.
  if (!dataUnlockFeatures.is_object() || it == dataUnlockFeatures.end()) return 1;
  if (it->is_number_integer()) return it->get<int>();
  if (it->is_string()) {
    // Accepts numbers written as text. "12" uses both characters and gives 12; "12a" also parses
    // as 12 but uses 2 of 3 characters, so it falls through to 1. Text without digits or out of
    // range makes stoi throw, which ends in 1 as well.
    try {
      size_t used = 0;
      const std::string s = it->get<std::string>();
      const int v = std::stoi(s, &used);
      if (used == s.size()) return v;
    } catch (const std::exception&) {}
  }
  return 1;
}

std::string DataLoader::GetLocalizationTutorial(const std::string& key) {
  auto it = dataLocalizationTutorial.is_object() ? dataLocalizationTutorial.find(key) : dataLocalizationTutorial.end();
  // An entry must be a non-empty list whose first element is text, as in "key": ["Hello"], which
  // gives Hello; later elements are ignored.
  if (!dataLocalizationTutorial.is_object() || it == dataLocalizationTutorial.end() || !it->is_array() || it->empty() ||
      !(*it)[0].is_string()) {
    Log::Warn("dataLocalizationTutorial: no text for \"{}\"", key);
    return "";
  }
  return (*it)[0].get<std::string>();
}

// Clears what this class holds and both flags, so the next Load reads the files again.
// RetentionService is not reset here.
void DataLoader::Reset() {
  isLoaded = isLangReady = false;
  for (auto* j : {&dataLocalization, &dataLocalization_Story_Level_1_100, &dataLocalization_Story_Level_101_150,
                  &dataLocalization_Story_Level_151_200, &dataLocalization_Story_Level_201_250, &dataUnlockFeatures,
                  &dataLocalizationTutorial})
    *j = nlohmann::ordered_json::object();
  VipData = {};
  videoRewardData = {};
  itemData = {};
  helpPowerStreak = helpInbox = helpPiggyBank = helpSendLives = helpVipMember = helpBoosterStart =
      helpCollectPuzzle = {};
  StarterPacks = {};
  storyPicData = {};
}
