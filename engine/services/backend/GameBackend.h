#pragma once
// The game backend client. Every call builds one request of the backend's own shape
// (`server::Request`: an operation name and its arguments) and answers later, through the service
// pump on the main thread, by its task: the result is the answer's value, `error` the backend's
// error code (or why the call did not reach it). Answers may come in any order.
//
// The client keeps the session of the last successful login and sends it with every later
// request; the session token never leaves the client (it is taken out of the login's result). A
// device login answers the account's secret once, when the account is created: the caller keeps
// it and sends it with every later device login.
//
// The client in use is the one installed, else the network one (`RemoteGameBackend`) when the
// setting "backend_url" or $MORVI_BACKEND_URL names a server, else the local one (the backend
// run in-process on a file).
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/pump/ServiceTask.h"

namespace engine::services {

class FaultTable;

class GameBackend {
 public:
  using Json = nlohmann::ordered_json;
  using Task = ServiceTask<Json>;
  // Keys mapped to text are written (public); keys mapped to nothing are removed.
  using DataWrite = std::map<std::string, std::optional<std::string>>;

  virtual ~GameBackend() = default;

  // The title the logins name (a setting of the client).
  void SetTitleId(const std::string& id) { titleId_ = id; }
  const std::string& TitleId() const { return titleId_; }

  // ---- logins: result {playerId, newlyCreated[, secret]} ----
  std::shared_ptr<Task> LoginWithCustomId(const std::string& customId, const std::string& secret, bool createAccount);
  std::shared_ptr<Task> LoginWithSocialToken(const std::string& accessToken, bool createAccount);
  // Whether a login of this run succeeded (its session is what the requests carry).
  virtual bool HasSession() const = 0;
  // Forgets the session (a logout); later requests fail as not logged in until the next login.
  virtual void ForgetSession() = 0;

  // ---- the own account ----
  std::shared_ptr<Task> UpdateDisplayName(const std::string& name);
  std::shared_ptr<Task> UpdateAvatarUrl(const std::string& url);
  // {playerId, titleAccountId}
  std::shared_ptr<Task> GetAccountInfo();

  // ---- player data: result {playerId, data: {key: text}} ----
  // All keys when `keys` is none.
  std::shared_ptr<Task> GetUserData(const std::string& playerId, const std::optional<std::vector<std::string>>& keys);
  // The own data; result {dataVersion}.
  std::shared_ptr<Task> UpdateUserData(const DataWrite& data);
  // Takes one sender's lives out of the own friend-life list; result {removed, value}.
  std::shared_ptr<Task> ClaimLifeSender(const std::string& senderId);

  // ---- friends and profiles ----
  // {friends: [{playerId, displayName, avatarUrl, locations, socialId}]}
  std::shared_ptr<Task> GetFriendsList();
  // {playerId, displayName, avatarUrl, locations: [{countryCode}]}
  std::shared_ptr<Task> GetPlayerProfile(const std::string& playerId);

  // ---- statistics and leaderboards: rows {position, value, playerId, displayName, avatarUrl, locations} ----
  std::shared_ptr<Task> UpdateStatistic(const std::string& name, int64_t value);
  std::shared_ptr<Task> GetLeaderboard(const std::string& name, int start, int max);
  std::shared_ptr<Task> GetFriendLeaderboard(const std::string& name, int max);
  std::shared_ptr<Task> GetLeaderboardAroundPlayer(const std::string& name, const std::string& playerId, int max);

  // ---- groups, for the player's own membership ----
  std::shared_ptr<Task> AcceptGroupInvitation(const std::string& groupId);
  // {roles: [{roleId, members: [{titleAccountId, lineage: {master_player_account}}]}]}
  std::shared_ptr<Task> ListGroupMembers(const std::string& groupId);

  // ---- the trusted backend function: one of its requests with its arguments ----
  std::shared_ptr<Task> ExecuteFunction(const std::string& request, const Json& args);

  // One request of any operation (the calls above build theirs and send them here).
  virtual std::shared_ptr<Task> Send(const std::string& op, Json args) = 0;
  // The local client's table of outcomes per operation name; none for a real client.
  virtual FaultTable* faults() { return nullptr; }

  static GameBackend& Get();
  static void Install(std::unique_ptr<GameBackend> service);

 private:
  std::string titleId_;
};

}  // namespace engine::services
