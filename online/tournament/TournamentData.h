#pragma once
// The tournament records of the backend's player data: the player's record under "Tournament"
// (`TournamentData`: the event's name and group, the stars won since joining, whether joined, and
// the levels those stars came from, which the backend checks the stars against) and the prizes
// under "TournamentReward" (`TournamentReward`), which the device also keeps until they are claimed.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "flow/data/ItemData.h"

class TournamentData {
 public:
  std::string name;
  std::string group;
  int star = 0;
  bool isJoin = false;
  std::vector<int> levels;

  nlohmann::ordered_json ToJson() const;
  // Nothing when the text is not a record with a name and a group.
  static std::optional<TournamentData> FromText(const std::string& text);
};

class TournamentReward {
 public:
  struct Reward {
    int id = 0;
    std::string tournamentName;
    ItemData itemData;
  };
  std::vector<Reward> rewards;

  nlohmann::ordered_json ToJson() const;
  // Prizes that do not read are left out; nothing when the text is not {"rewards": [...]}.
  static std::optional<TournamentReward> FromText(const std::string& text);
};

// One row of a tournament group's ranking.
struct TournamentRow {
  std::string playerId;
  std::string displayName;
  std::string avatarUrl;
  std::string countryCode;
  int score = 0;
  int position = 0;
};
