#pragma once
// The backend function that serves a game client's requests about other players or with the
// backend's own rights. It acts for the caller of the session only, under one rule per request:
// - AppendLifeSender {friendId}: only for a friend on the social network, at most once a day per
//   pair and `dailyLifeSends` a day; adds the caller's id to the friend's list of life senders;
// - GetUserData {playerId, keys}: the caller's own "Tournament" and "TournamentReward", or the
//   "Tournament" of a member of the caller's own tournament group;
// - UpdateUserData {playerId, data}: the caller's own data only, either the removal of
//   "TournamentReward" or a "Tournament" record of the same name and group whose stars rise by
//   at most 3 for each level it names that the former record did not;
// - GetPlayerInfo {playerId}: the caller's own account;
// - GetPlayerProfile {playerId}: a member of the caller's own tournament group.
// Every other request is refused.
#include "server/core/Backend.h"

namespace server {

class TrustedFunction {
 public:
  explicit TrustedFunction(Backend& backend) : backend_(backend) {}
  // `args` holds "request" (the name above) and "args" (its arguments).
  Answer Run(const Json& args, const Account& caller);

 private:
  Backend& backend_;
  Answer AppendLifeSender(const Json& a, const Account& caller);
  Answer GetUserData(const Json& a, const Account& caller);
  Answer UpdateUserData(const Json& a, const Account& caller);
  Answer UpdateTournament(const Json& record, const Account& caller);
};

}  // namespace server
