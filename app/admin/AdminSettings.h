#pragma once
// The operator tool's settings, one JSON file on the operator's machine:
//   {"operator_key": "...",            the operator credential (required, never empty)
//    "backend_dir": "/path",           the folder of the embedded backend's "backend.db"
//                                      ($MORVI_BACKEND_DIR when absent)
//    "tournament": {"event_name": "...", "segment": "AllPlayers", "group_size": 100,
//                   "winners_per_group": 1, "event_file": "event.json",
//                   "prize": {"IDItems": [...], "ValueItems": [...]}}}
// A relative "event_file" is taken from the settings file's folder.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace admin {

using Json = nlohmann::ordered_json;

struct TournamentSettings {
  std::string eventName;
  std::string segment = "AllPlayers";
  int groupSize = 100;
  int winnersPerGroup = 1;
  std::string eventFile;
  std::vector<int64_t> prizeIds, prizeValues;
};

struct AdminSettings {
  std::string operatorKey;
  std::string backendDir;
  std::optional<TournamentSettings> tournament;  // absent: the tournament commands refuse to run
  std::string tournamentProblem;                 // why the tournament block was refused

  // Reads the file; nothing and `error` set when it is missing, not JSON or lacks the credential.
  static std::optional<AdminSettings> Load(const std::string& path, std::string& error);
};

}  // namespace admin
