/*
 * Reads one quest step or achievement tier from JSON and ties it to two stored ints, its state and
 * its progress. FromJson fills the fixed data only; LoadProfile has to run afterwards, since until
 * then reads give DOING and 0 and writes are dropped. The parse helpers share one error text, and
 * the first bad member ends the whole step.
 */
#include "retention/quests/Child.h"

#include "engine/PlayerPrefs.h"

namespace Morvi::Quest {

EQuest Child::State() const {
  if (!StateProfile) return EQuest::DOING;
  const int v = StateProfile->Data();
  // A stored 7 would become a state that no branch knows, so a value outside 0 to 2 counts as in
  // progress.
  return v >= 0 && v <= 2 ? EQuest(v) : EQuest::DOING;
}

void Child::SetState(EQuest state) {
  if (StateProfile) StateProfile->setValue(int(state));
}

int Child::Scored() const { return ScoredProfile ? ScoredProfile->Data() : 0; }

void Child::SetScored(int scored) {
  if (ScoredProfile) ScoredProfile->setValue(scored);
}

namespace {

// True also stands for a missing or null member, and `out` then keeps its former value. A fraction
// loses its decimals: 2.7 reads as 2.
bool ReadInt(const nlohmann::ordered_json& j, const char* name, int& out, std::string& error) {
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_number()) {
    error = std::string("\"") + name + "\" is not a number";
    return false;
  }
  out = it->get<int>();
  return true;
}

bool ReadTexts(const nlohmann::ordered_json& j, const char* name, std::vector<std::string>& out, std::string& error) {
  const auto it = j.find(name);
  if (it == j.end() || it->is_null()) return true;
  if (!it->is_array()) {
    error = std::string("\"") + name + "\" is not a list";
    return false;
  }
  for (const auto& v : *it) {
    // A number is kept as its JSON text, 12 as "12".
    if (v.is_string()) out.push_back(v.get<std::string>());
    else if (v.is_number()) out.push_back(v.dump());
    else {
      error = std::string("\"") + name + "\" holds something that is not a text";
      return false;
    }
  }
  return true;
}

}  // namespace

std::optional<Child> Child::FromJson(const nlohmann::ordered_json& j, std::string& error) {
  if (!j.is_object()) {
    error = "a step is not an object";
    return std::nullopt;
  }
  Child c;
  if (!ReadInt(j, "ScoreRequire", c.ScoreRequire, error) || !ReadInt(j, "IDDesc", c.IDDesc, error) ||
      !ReadInt(j, "IDTitle", c.IDTitle, error) || !ReadTexts(j, "ValueDesc", c.ValueDesc, error) ||
      !ReadTexts(j, "ValueTitle", c.ValueTitle, error))
    return std::nullopt;
  if (const auto it = j.find("nameIconFormResource"); it != j.end() && it->is_string())
    c.nameIconFormResource = it->get<std::string>();
  // One of the two lists is enough to start reading the reward; with neither, the step has none.
  if (j.contains("IDItems") || j.contains("ValueItems")) {
    std::optional<ItemData> reward = ItemData::FromJson(j, error);
    if (!reward) return std::nullopt;
    c.IDItems = reward->IDItems;
    c.ValueItems = reward->ValueItems;
  }
  return c;
}

std::string Child::StateKey(const std::string& prefix, int record, int step) {
  return prefix + "Morvi.Achievement.Child.PathSaveState2" + std::to_string(record) + "_" + std::to_string(step);
}

std::string Child::ProgressKey(const std::string& prefix, int record, int step) {
  return prefix + "Morvi.Achievement.Child.PathSaveProgress_2" + std::to_string(record) + "_" + std::to_string(step);
}

// The plain value wins over what the ciphered one held. Deleting its key afterwards keeps the next
// load from overwriting newer progress with it.
std::unique_ptr<IntProfileData> MigratedInt(const std::string& key, int defaultValue) {
  auto value = std::make_unique<IntProfileData>(key, defaultValue);
  if (engine::PlayerPrefs::HasKey(key)) {
    value->setValue(engine::PlayerPrefs::GetInt(key, defaultValue));
    engine::PlayerPrefs::DeleteKey(key);
  }
  return value;
}

void Child::LoadProfile(const std::string& prefix, int record, int step) {
  ScoredProfile = MigratedInt(ProgressKey(prefix, record, step), 0);
  StateProfile = MigratedInt(StateKey(prefix, record, step), int(EQuest::DOING));
}

}  // namespace Morvi::Quest
