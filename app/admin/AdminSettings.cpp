/*
 * Reads the operator's JSON file into `AdminSettings`. `Load` fails as a whole only for an
 * unreadable file, a text that is not a JSON object or an empty credential. The tournament block
 * is checked apart by `ReadTournament`, whose refusal is kept as `tournamentProblem` for the
 * commands that need the block.
 */
#include "app/admin/AdminSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace admin {

namespace fs = std::filesystem;

namespace {
// `problem` must be empty on entry, since a text in it after the checks below is taken as a
// refusal.
std::optional<TournamentSettings> ReadTournament(const Json& t, const fs::path& base, std::string& problem) {
  if (!t.is_object()) {
    problem = "\"tournament\" is not an object";
    return std::nullopt;
  }
  TournamentSettings s;
  s.eventName = t.value("event_name", std::string());
  s.segment = t.value("segment", s.segment);
  s.groupSize = t.value("group_size", s.groupSize);
  s.winnersPerGroup = t.value("winners_per_group", s.winnersPerGroup);
  std::string file = t.value("event_file", std::string());
  if (s.eventName.empty()) problem = "tournament.event_name is empty";
  else if (s.groupSize < 1) problem = "tournament.group_size must be at least 1";
  else if (s.winnersPerGroup < 1) problem = "tournament.winners_per_group must be at least 1";
  else if (file.empty()) problem = "tournament.event_file is empty";
  if (!problem.empty()) return std::nullopt;
  fs::path p(file);
  s.eventFile = (p.is_absolute() ? p : base / p).string();
  const Json prize = t.value("prize", Json::object());
  const Json ids = prize.value("IDItems", Json::array()), values = prize.value("ValueItems", Json::array());
  // Id i belongs to amount i, so lists of different lengths cannot be paired; an empty prize is
  // refused too.
  if (!ids.is_array() || !values.is_array() || ids.size() != values.size() || ids.empty()) {
    problem = "tournament.prize needs IDItems and ValueItems of one length";
    return std::nullopt;
  }
  for (size_t i = 0; i < ids.size(); ++i) {
    if (!ids[i].is_number_integer() || !values[i].is_number_integer() || values[i].get<int64_t>() <= 0) {
      problem = "tournament.prize holds item ids and positive amounts";
      return std::nullopt;
    }
    s.prizeIds.push_back(ids[i].get<int64_t>());
    s.prizeValues.push_back(values[i].get<int64_t>());
  }
  return s;
}
}  // namespace

std::optional<AdminSettings> AdminSettings::Load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the settings file " + path;
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions switched off, a text that does not parse gives a discarded value, which is not
  // an object and so falls under the check below.
  Json j = Json::parse(text.str(), nullptr, false);
  if (!j.is_object()) {
    error = "the settings file " + path + " is not a JSON object";
    return std::nullopt;
  }
  AdminSettings s;
  s.operatorKey = j.value("operator_key", std::string());
  if (s.operatorKey.empty()) {
    error = "the settings file " + path + " names no operator_key";
    return std::nullopt;
  }
  s.backendDir = j.value("backend_dir", std::string());
  if (s.backendDir.empty()) {
    if (const char* dir = std::getenv("MORVI_BACKEND_DIR"); dir && *dir) s.backendDir = dir;
  }
  // Relative paths start from the settings file's folder, not from the working directory: "data"
  // in /srv/tool/admin.json becomes /srv/tool/data. This holds for a folder taken from the
  // environment as well.
  const fs::path base = fs::absolute(fs::path(path)).parent_path();
  if (!s.backendDir.empty() && fs::path(s.backendDir).is_relative()) s.backendDir = (base / s.backendDir).string();
  if (j.contains("tournament")) s.tournament = ReadTournament(j["tournament"], base, s.tournamentProblem);
  else s.tournamentProblem = "the settings file has no \"tournament\" block";
  return s;
}

}  // namespace admin
