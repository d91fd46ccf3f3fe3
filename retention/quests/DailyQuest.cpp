/*
 * Turns the JSON of one daily-quest record into a DailyQuest, checking its three whole-number
 * members first and its steps after; the first fault fills the error text and yields no record.
 */
#include "retention/quests/DailyQuest.h"

namespace Morvi::Quest {

bool ReadSteps(const nlohmann::ordered_json& j, std::vector<Child>& out, std::string& error) {
  const auto it = j.find("childs");
  if (it == j.end() || !it->is_array()) {
    error = "\"childs\" is missing or not a list";
    return false;
  }
  for (const auto& step : *it) {
    // Steps read before a bad one stay in `out`, so on false the caller has to drop the list, as
    // FromJson does.
    std::optional<Child> c = Child::FromJson(step, error);
    if (!c) return false;
    out.push_back(std::move(*c));
  }
  return true;
}

std::optional<DailyQuest> DailyQuest::FromJson(const nlohmann::ordered_json& j, size_t minSteps, std::string& error) {
  if (!j.is_object()) {
    error = "the record is not an object";
    return std::nullopt;
  }
  DailyQuest q;
  for (auto [name, field] :
       {std::pair{"TypeQuest", &q.TypeQuest}, std::pair{"SpecialType", &q.SpecialType}, std::pair{"Type", &q.Type}}) {
    const auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) {
      error = std::string("\"") + name + "\" is missing or not a whole number";
      return std::nullopt;
    }
    *field = it->get<int>();
  }
  if (q.TypeQuest < 0 || q.TypeQuest > 3) {
    error = "\"TypeQuest\" " + std::to_string(q.TypeQuest) + " is no quest kind";
    return std::nullopt;
  }
  if (!ReadSteps(j, q.childs, error)) return std::nullopt;
  // Slot i plays step i, so a record of 2 steps would leave slot 2 without a goal; a `minSteps` of
  // 3 refuses it.
  if (q.childs.size() < minSteps) {
    error = "it has " + std::to_string(q.childs.size()) + " steps, fewer than " + std::to_string(minSteps);
    return std::nullopt;
  }
  return q;
}

}  // namespace Morvi::Quest
