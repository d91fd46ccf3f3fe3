// The seven language tables against every key the game reads: the keys in the code's text
// lookups, the labels of the templates and the keys named by the data tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "flow/data/DataLoader.h"
#include "flow/localization/ELocalization.h"
#include "flow/manager/GameManager.h"
#include "kit/profile/ProfileAssistant.h"
#include "kit/values/EnumText.h"

namespace {

namespace fs = std::filesystem;
// Two levels up from the fixtures folder; both the source layers and the resources folder are
// looked up from here.
const fs::path kSource = fs::path(MORVI_FIXTURES) / ".." / "..";

std::string Read(const fs::path& p) {
  // A file that cannot be opened gives an empty string rather than an error, so the scans simply
  // find nothing in it.
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text literal right after `call` at each place it occurs: `GetText("Button/Continue"`.
void LiteralsAfter(const std::string& text, const std::string& call, std::set<std::string>& keys) {
  // With `GetText("Button/Continue"` at offset 0, the call takes 8 characters, the quotes stand at
  // 8 and 24, and the 15 characters between them become the key. A call whose argument is not a
  // literal adds nothing, so its key has to come from another source.
  for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
    size_t open = at + call.size();
    while (open < text.size() && (text[open] == ' ' || text[open] == '\n')) ++open;
    if (open >= text.size() || text[open] != '"') continue;
    const size_t close = text.find('"', open + 1);
    if (close != std::string::npos) keys.insert(text.substr(open + 1, close - open - 1));
  }
}

// Keys given as literals to the text lookups of the code.
void CodeKeys(std::set<std::string>& keys) {
  for (const char* layer : {"kit", "board", "rule", "flow", "economy", "app"}) {
    // The directory iterator throws on a folder that does not exist, so an absent layer is passed
    // over first.
    if (!fs::exists(kSource / layer)) continue;
    for (const auto& e : fs::recursive_directory_iterator(kSource / layer)) {
      if (e.path().extension() != ".cpp" && e.path().extension() != ".h") continue;
      const std::string text = Read(e.path());
      // Each entry carries its opening parenthesis, so `GetText(` does not match inside
      // `GetTextLocalization(`; a new lookup function has to be added here before its keys are
      // checked.
      for (const char* call : {"GetText(", "GetTextLocalization(", "OnShowToast(", "LocalizedText(", "ShowDialogKey(",
                               "co_yield std::string("})
        LiteralsAfter(text, call, keys);
    }
  }
  for (const auto& k : ProfileAssistant::RequriedLocalizationKeys()) keys.insert(k);
}

// Keys of the labels every template fills from the table.
void TemplateKeys(const nlohmann::ordered_json& j, std::set<std::string>& keys) {
  // Looks for the label list at this level, then descends into every member, so labels nested at
  // any depth are found. Plain values end the recursion.
  if (j.is_object()) {
    if (auto it = j.find("listTextLocalization"); it != j.end() && it->is_array())
      for (const auto& entry : *it)
        if (entry.contains("key")) keys.insert(entry["key"].get<std::string>());
    for (const auto& [k, v] : j.items()) TemplateKeys(v, keys);
  } else if (j.is_array()) {
    for (const auto& v : j) TemplateKeys(v, keys);
  }
}

// Keys the data tables name: help rows, item names and descriptions, pack titles.
void DataKeys(std::set<std::string>& keys) {
  for (const char* page :
       {"PowerStreak", "Inbox", "PiggyBank", "SendLives", "Vipmember", "BoosterStart", "CollectPuzzle"}) {
    const auto help = DataLoader::ReadTable(std::string("HelpData/") + page);
    for (const auto& row : help->at("HelpData")) {
      keys.insert(row["title"].get<std::string>());
      keys.insert(row["description"].get<std::string>());
    }
  }
  const auto catalogue = DataLoader::ReadTable("ItemData/Item");
  // An empty name or description stands for no text and is not looked up.
  for (const auto& row : catalogue->at("item"))
    for (const char* field : {"name", "desc"})
      if (!row[field].get<std::string>().empty()) keys.insert(row[field].get<std::string>());
  for (int i = 0; i < 3; ++i)
    keys.insert(DataLoader::ReadTable("StarterPack/StarterPack" + std::to_string(i))->at("title").get<std::string>());
}

std::vector<std::string> Folders() {
  std::vector<std::string> out;
  // Length serves as the count, so the languages must be numbered from 0 without gaps.
  for (int l = 0; l < int(GameManager::Language::Length); ++l)
    out.push_back(GameManager::LanguageFolder(GameManager::Language(l)));
  return out;
}

TEST(LanguageTablesTest, EveryKeyTheGameReadsIsInEveryLanguage) {
  std::set<std::string> keys;
  CodeKeys(keys);
  // The language tables are left out because they are what is being checked. Parsing runs with
  // exceptions off: a file that is not valid JSON comes back discarded and is skipped.
  for (const auto& e : fs::recursive_directory_iterator(kSource / "resources"))
    if (e.path().extension() == ".json" && e.path().string().find("/Languages/") == std::string::npos)
      if (auto j = nlohmann::ordered_json::parse(Read(e.path()), nullptr, false); !j.is_discarded())
        TemplateKeys(j, keys);
  DataKeys(keys);
  // With an empty set the loops below would pass without checking anything.
  ASSERT_GT(keys.size(), 50u);  // the scan found the game's keys
  for (const std::string& folder : Folders()) {
    auto table = DataLoader::ReadTable("Languages/" + folder + "/Localization");
    ASSERT_TRUE(table) << folder;
    for (const std::string& key : keys) {
      auto it = table->find(key);
      ASSERT_NE(it, table->end()) << folder << " lacks \"" << key << "\"";
      // The order of the conditions matters: the first element is read only once the value is
      // known to be a non-empty array. `["Play"]` passes, while `[]` and `[""]` fail.
      EXPECT_TRUE(it->is_array() && !it->empty() && (*it)[0].is_string() && !(*it)[0].get<std::string>().empty())
          << folder << ": " << key;
    }
  }
}

TEST(LanguageTablesTest, AllTablesHoldTheSameKeysThePositionalOnesFirst) {
  auto english = DataLoader::ReadTable("Languages/English/Localization");
  ASSERT_TRUE(english);
  for (const std::string& folder : Folders()) {
    auto table = DataLoader::ReadTable("Languages/" + folder + "/Localization");
    ASSERT_TRUE(table) << folder;
    ASSERT_EQ(table->size(), english->size()) << folder;
    auto it = table->begin();
    int position = 0;
    // Texts can be asked for by enum position, so the table's leading keys must follow the enum's
    // order exactly; one key inserted among them would shift all that come after.
    for (const auto& [name, value] : engine::EnumNames<ELocalization>::names) {
      ASSERT_EQ(it.key(), name) << folder << " at position " << position;
      ++it;
      ++position;
    }
    // Adding or removing an enum name changes this count, and the tables must then change with it.
    EXPECT_EQ(position, 61);
    // Together with the equal sizes above, finding each English key here also rules out extra keys
    // in the other table.
    for (const auto& [key, value] : english->items()) EXPECT_TRUE(table->contains(key)) << folder << ": " << key;
    // These tables only have to load; their keys are not compared.
    for (const char* companion :
         {"Localization_Story_Level_1_100", "Localization_Story_Level_101_150", "Localization_Story_Level_151_200",
          "Localization_Story_Level_201_250", "Localization_Tutorial"})
      EXPECT_TRUE(DataLoader::ReadTable("Languages/" + folder + "/" + companion)) << folder << "/" << companion;
  }
}

}  // namespace
