/*
 * Builds the backend's requests and chooses the client that carries them. Each named call packs
 * its arguments into a JSON object and passes it with an operation name to the virtual Send, which
 * returns the task at once. The title id is shared by the two logins, while the session is left to
 * the client behind Send.
 */
#include "engine/services/backend/GameBackend.h"

#include "engine/services/backend/BackendHttp.h"
#include "engine/services/backend/LocalGameBackend.h"
#include "engine/services/backend/RemoteGameBackend.h"

namespace engine::services {
namespace {
std::unique_ptr<GameBackend>& Current() {
  static std::unique_ptr<GameBackend> service;
  return service;
}
}  // namespace

GameBackend& GameBackend::Get() {
  if (!Current()) {
    // The address is read only when a client has to be built, so changing the setting later does
    // not move a client already in use.
    const std::string url = BackendHttp::ConfiguredUrl();
    if (url.empty()) {
      Current() = std::make_unique<LocalGameBackend>();
    } else {
      Current() = std::make_unique<RemoteGameBackend>(url);
    }
  }
  return *Current();
}

// The title id and the session belong to the client object, so a newly installed one needs its own
// SetTitleId and login.
void GameBackend::Install(std::unique_ptr<GameBackend> service) { Current() = std::move(service); }

std::shared_ptr<GameBackend::Task> GameBackend::LoginWithCustomId(const std::string& customId,
                                                                  const std::string& secret, bool createAccount) {
  // The title id is copied into the request now; SetTitleId has to come before the login, and a
  // later change does not reach this request.
  Json a{{"titleId", titleId_}, {"customId", customId}, {"createAccount", createAccount}};
  // An empty secret is left out altogether, so the backend sees no "secret" field rather than an
  // empty one.
  if (!secret.empty()) a["secret"] = secret;
  return Send("LoginWithCustomID", std::move(a));
}

std::shared_ptr<GameBackend::Task> GameBackend::LoginWithSocialToken(const std::string& accessToken,
                                                                     bool createAccount) {
  return Send("LoginWithSocial",
              Json{{"titleId", titleId_}, {"accessToken", accessToken}, {"createAccount", createAccount}});
}

std::shared_ptr<GameBackend::Task> GameBackend::UpdateDisplayName(const std::string& name) {
  // A braced list of pairs that each start with a text becomes a JSON object, here {"displayName":
  // name}. Changing the shape of the braces can turn it into an array.
  return Send("UpdateUserTitleDisplayName", Json{{"displayName", name}});
}

std::shared_ptr<GameBackend::Task> GameBackend::UpdateAvatarUrl(const std::string& url) {
  return Send("UpdateAvatarUrl", Json{{"imageUrl", url}});
}

std::shared_ptr<GameBackend::Task> GameBackend::GetAccountInfo() { return Send("GetAccountInfo", Json::object()); }

std::shared_ptr<GameBackend::Task> GameBackend::GetUserData(const std::string& playerId,
                                                            const std::optional<std::vector<std::string>>& keys) {
  Json a{{"playerId", playerId}};
  // No list leaves the field out, which asks for all keys; an empty list is sent as an empty array
  // and is a different request.
  if (keys) a["keys"] = *keys;
  return Send("GetUserData", std::move(a));
}

std::shared_ptr<GameBackend::Task> GameBackend::UpdateUserData(const DataWrite& data) {
  // Starts as an object so that an empty write sends {} and not null.
  Json d = Json::object();
  // A removal travels as an explicit null: "a" mapped to "1" and "b" to nothing give {"a": "1",
  // "b": null}. Skipping "b" would lose the removal.
  for (const auto& [k, v] : data) d[k] = v ? Json(*v) : Json(nullptr);
  return Send("UpdateUserData", Json{{"data", d}});
}

std::shared_ptr<GameBackend::Task> GameBackend::ClaimLifeSender(const std::string& senderId) {
  // Names only the sender; the list that changes is that of the player whose session Send
  // attaches.
  return Send("ClaimLifeSender", Json{{"senderId", senderId}});
}

std::shared_ptr<GameBackend::Task> GameBackend::GetFriendsList() { return Send("GetFriendsList", Json::object()); }

std::shared_ptr<GameBackend::Task> GameBackend::GetPlayerProfile(const std::string& playerId) {
  return Send("GetPlayerProfile", Json{{"playerId", playerId}});
}

std::shared_ptr<GameBackend::Task> GameBackend::UpdateStatistic(const std::string& name, int64_t value) {
  return Send("UpdatePlayerStatistics", Json{{"name", name}, {"value", value}});
}

std::shared_ptr<GameBackend::Task> GameBackend::GetLeaderboard(const std::string& name, int start, int max) {
  return Send("GetLeaderboard", Json{{"name", name}, {"start", start}, {"max", max}});
}

std::shared_ptr<GameBackend::Task> GameBackend::GetFriendLeaderboard(const std::string& name, int max) {
  return Send("GetFriendLeaderboard", Json{{"name", name}, {"max", max}});
}

std::shared_ptr<GameBackend::Task> GameBackend::GetLeaderboardAroundPlayer(const std::string& name,
                                                                           const std::string& playerId, int max) {
  return Send("GetLeaderboardAroundPlayer", Json{{"name", name}, {"playerId", playerId}, {"max", max}});
}

std::shared_ptr<GameBackend::Task> GameBackend::AcceptGroupInvitation(const std::string& groupId) {
  return Send("AcceptGroupInvitation", Json{{"groupId", groupId}});
}

std::shared_ptr<GameBackend::Task> GameBackend::ListGroupMembers(const std::string& groupId) {
  return Send("ListGroupMembers", Json{{"groupId", groupId}});
}

std::shared_ptr<GameBackend::Task> GameBackend::ExecuteFunction(const std::string& request, const Json& args) {
  // The function's own arguments stay nested under "args", so their keys cannot collide with
  // "request".
  return Send("ExecuteFunction", Json{{"request", request}, {"args", args}});
}

}  // namespace engine::services
