#pragma once
// The operator's side of a tournament. `StartEvent` lists the players of the segment, makes
// ceil(players / group size) groups named "0", "1", ... (no empty group), writes the event file
// and gives every player the record {"name", "group", "star": 0, "isJoin": false} under
// "Tournament". `InvitePlayersToGroups` invites player i of the event file into group
// i / group size. `EndEvent` ranks every group of the file that has members (a member whose
// record does not answer counts 0 stars), writes the prize ahead of each winner's earlier prizes
// under "TournamentReward" (never over prizes it could not read), and once every winner is
// written deletes the groups and the records of the file's players.
//
// The event file: {"name", "groupIDs": [...], "playerPlayFabIds": [...], "rewarded": [...],
// "ended": bool}, indented. "rewarded" lists the winners already written, so that an `EndEvent`
// run again after a failure gives nobody the prize twice.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/admin/AdminBackend.h"
#include "app/admin/AdminSettings.h"

namespace admin {

struct EventPref {
  std::string name;
  std::vector<std::string> groupIDs;
  std::vector<std::string> playerPlayFabIds;
  std::vector<std::string> rewarded;
  bool ended = false;

  Json ToJson() const;
  static std::optional<EventPref> FromJson(const Json& j);
};

class TournamentCreator {
 public:
  TournamentCreator(AdminBackend& backend, TournamentSettings settings, std::ostream& out)
      : backend_(backend), settings_(std::move(settings)), out_(out) {}

  bool StartEvent();
  bool InvitePlayersToGroups();
  bool EndEvent();

  bool SaveToFile(const std::string& path, const std::string& text);
  std::optional<std::string> ReadFromFile(const std::string& path);

  // The prizes a winner receives, numbered from 0.
  Json EventRewards() const;

 private:
  AdminBackend& backend_;
  TournamentSettings settings_;
  std::ostream& out_;

  std::optional<EventPref> ReadEvent();
  bool SaveEvent(const EventPref& e);
  std::optional<std::string> TitleAccountId(const std::string& playerId);
  bool RewardWinner(const std::string& playerId);
};

}  // namespace admin
