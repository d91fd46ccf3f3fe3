#pragma once
// The game backend's behaviour: one request in, one answer out. It knows the caller only from
// the session token of the request, and enforces who may read and write what:
// - a device account is made with a secret the backend draws; a login by device id needs it;
// - a social login needs an access token the social network confirms;
// - a player writes only their own data, and only the keys the game writes ("Level_Max");
//   other players' data is read only as far as the game needs ("Level_Max" for leaderboards);
// - the friend-life list grows only by a friend's send (at most once a day per pair, at most
//   `dailyLifeSends` sends a day) and shrinks only by the owner's claim, each one transaction;
// - the star statistic never exceeds 3 stars a level of the set, and rises by at most 3 a level
//   won since the last push (`StarStatistic`);
// - the trusted function (`TrustedFunction`) serves the requests that concern other players;
// - a gift code is redeemed by one transaction (`GiftCodes`);
// - operator requests need the operator credential.
// Ids, keys and names from the request are refused when they are not safe path segments.
#include <cstdint>
#include <functional>
#include <string>

#include "server/core/Messages.h"
#include "server/core/SocialDirectory.h"
#include "server/core/Storage.h"

namespace server {

struct BackendSettings {
  std::string titleId;             // empty: any title; else logins naming another are refused
  std::string operatorCredential;  // empty: every operator request is refused
  std::string starStatistic = "TotalStars";
  std::string allPlayersSegment = "AllPlayers";
  int dailyLifeSends = 5;
  int levelCount = 150;  // the levels of the set: the star statistic holds at most 3 a level
};

// The player data keys of the game.
namespace keys {
inline constexpr const char* kLevelMax = "Level_Max";
inline constexpr const char* kFriendLives = "Free_Lives_From_Friends";
inline constexpr const char* kTournament = "Tournament";
inline constexpr const char* kTournamentReward = "TournamentReward";
}  // namespace keys

class Backend {
 public:
  // `today` gives the day number the daily limits count by (days since 1970-01-01 UTC when absent).
  Backend(Storage& storage, SocialDirectory* social, BackendSettings settings, std::function<int64_t()> today = {});

  Answer Handle(const Request& request);

  const BackendSettings& settings() const { return settings_; }
  Storage& storage() { return storage_; }
  SocialDirectory* social() { return social_; }
  int64_t Today() const;

  // Shared by the handlers and the trusted function.
  Json Profile(const Account& a) const;
  bool AreFriends(const Account& a, const Account& b);
  Json MembersAnswer(const std::string& groupId);
  // The caller's own tournament group: the group its "Tournament" record names, when the
  // caller is a member of it.
  std::optional<std::string> OwnTournamentGroup(const Account& caller);
  bool IsMember(const std::string& groupId, const Account& a);

 private:
  Storage& storage_;
  SocialDirectory* social_;
  BackendSettings settings_;
  std::function<int64_t()> today_;

  Answer Dispatch(const Request& request);
  Answer Login(const Request& r, bool social);
  Answer OnSession(const Request& r, const Account& caller);
  Answer Operator(const Request& r);
  Answer OpenSession(const Account& a, bool created, Json extra);
  Answer Leaderboard(const Request& r, const Account& caller);
};

}  // namespace server
