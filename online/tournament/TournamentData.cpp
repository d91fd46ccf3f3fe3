/*
 * Turns the tournament record and the prize list into JSON and reads them back from text. The same
 * format serves the device's preferences and the backend's data, so a key changed in a writer must
 * change in its reader too. Text without the required keys gives nothing, while an unusable
 * optional field of the record keeps its default.
 */
#include "online/tournament/TournamentData.h"

using Json = nlohmann::ordered_json;

Json TournamentData::ToJson() const {
  Json j{{"name", name}, {"group", group}, {"star", star}, {"isJoin", isJoin}};
  // An empty list is left out; the reader takes a missing key as an empty list, so nothing is
  // lost.
  if (!levels.empty()) j["levels"] = levels;
  return j;
}

std::optional<TournamentData> TournamentData::FromText(const std::string& text) {
  // With exceptions switched off, broken text parses to a discarded value, which is not an object
  // and is rejected by the next check.
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || !j.contains("group") ||
      !j["group"].is_string())
    return std::nullopt;
  TournamentData d;
  d.name = j["name"].get<std::string>();
  d.group = j["group"].get<std::string>();
  if (j.contains("star") && j["star"].is_number_integer()) d.star = j["star"].get<int>();
  if (j.contains("isJoin") && j["isJoin"].is_boolean()) d.isJoin = j["isJoin"].get<bool>();
  if (auto it = j.find("levels"); it != j.end() && it->is_array())
    for (const auto& v : *it)
      if (v.is_number_integer()) d.levels.push_back(v.get<int>());
  return d;
}

Json TournamentReward::ToJson() const {
  Json list = Json::array();
  for (const auto& r : rewards)
    list.push_back(Json{{"id", r.id},
                        {"tournamentName", r.tournamentName},
                        {"itemData", {{"IDItems", r.itemData.IDItems}, {"ValueItems", r.itemData.ValueItems}}}});
  return Json{{"rewards", list}};
}

std::optional<TournamentReward> TournamentReward::FromText(const std::string& text) {
  Json j = Json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("rewards") || !j["rewards"].is_array()) return std::nullopt;
  TournamentReward out;
  for (const auto& r : j["rewards"]) {
    if (!r.is_object() || !r.contains("itemData")) continue;
    std::string error;
    auto items = ItemData::FromJson(r["itemData"], error);
    // One unreadable prize is skipped so that the others in the list still arrive.
    if (!items) continue;
    Reward reward;
    // A missing id may fall back to 0, since SaveTournamentReward numbers the prizes anew.
    reward.id = r.contains("id") && r["id"].is_number_integer() ? r["id"].get<int>() : 0;
    reward.tournamentName = r.value("tournamentName", std::string());
    reward.itemData = *items;
    out.rewards.push_back(std::move(reward));
  }
  return out;
}
