/*
 * Turns each static call into one backend task and hands its answer to the caller's callback. A
 * method builds the JSON arguments, picks a route (`Server`, `Operator` or a direct `GameBackend`
 * call) and passes the task to `Then`, which lets the backend session component wait for it. Most
 * handlers are built by `LogOnly`, so a failed request ends in a log line and the success callback
 * is not called; `GetUserData` alone reports failure to its caller. No state is kept between
 * calls.
 */
#include "online/services/backend/PlayFabApiWrappers.h"

#include "engine/Log.h"
#include "engine/services/backend/GameBackend.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/backend/PlayfabManager.h"

using engine::Log;
using engine::services::GameBackend;

namespace {
using Json = nlohmann::ordered_json;

// Runs `handler` with the answer of `task` on the backend session component.
void Then(std::shared_ptr<GameBackend::Task> task, std::function<void(const GameBackend::Task&)> handler) {
  // The component is looked up at each call. The task was created while the arguments of `Then`
  // were evaluated, so the request has been issued before this check.
  if (PlayfabManager* pm = PlayfabManager::Instance()) {
    pm->OnAnswer(std::move(task), std::move(handler));
    return;
  }
  // With no component to wait on, the handler gets a made-up failed task at once, before `Then`
  // returns, so callers must be ready for an answer inside their own call.
  GameBackend::Task none;
  none.state = engine::services::TaskState::Failed;
  none.error = "no backend session component";
  handler(none);
}

std::shared_ptr<GameBackend::Task> Server(const std::string& request, Json args) {
  return GameBackend::Get().ExecuteFunction(request, args);
}

// The operator's requests, which the game holds no credential for.
std::shared_ptr<GameBackend::Task> Operator(const std::string& op, Json args) {
  // The prefix forms the request name: "CreateGroup" is sent as "Operator.CreateGroup".
  return GameBackend::Get().Send("Operator." + op, std::move(args));
}

// `what` is kept as a bare pointer until the answer arrives, so pass a string literal or something
// that lives as long. An empty `success` is allowed.
std::function<void(const GameBackend::Task&)> LogOnly(const char* what, std::function<void(const Json&)> success) {
  return [what, success = std::move(success)](const GameBackend::Task& t) {
    if (!t.IsCompleted()) {
      Log::Info("{}: {}", what, t.error);
      return;
    }
    if (success) success(t.result);
  };
}
}  // namespace

// Exactly one of the two callbacks is due for an answer, and either may be empty. The id given to
// `success` comes from the reply, not from the argument, and is empty when the reply has none.
void PlayFabServerApiWrapper::GetUserData(const std::string& playerId, const std::vector<std::string>& keys,
                                          std::function<void(const DataMap&, const std::string&)> success,
                                          std::function<void(const std::string&)> failure) {
  Log::Info("Start get user data {}", playerId);
  Then(Server("GetUserData", Json{{"playerId", playerId}, {"keys", keys}}),
       [success = std::move(success), failure = std::move(failure)](const GameBackend::Task& t) {
         if (!t.IsCompleted()) {
           Log::Info("GetUserData: {}", t.error);
           if (failure) failure(t.error);
           return;
         }
         Log::Info("Get user data success");
         if (!success) return;
         DataMap data;
         // A reply without a "data" object still counts as success with an empty map. Values that
         // are not strings are dropped: {"a":"1","b":2} arrives as a = "1" only.
         if (auto it = t.result.find("data"); it != t.result.end() && it->is_object())
           for (const auto& [k, v] : it->items())
             if (v.is_string()) data[k] = v.get<std::string>();
         success(data, t.result.value("playerId", std::string()));
       });
}

void PlayFabServerApiWrapper::UpdateUserData(const std::string& playerId,
                                             const std::map<std::string, std::optional<std::string>>& data,
                                             std::function<void()> success) {
  // Starting from an explicit object makes an empty map go out as {} instead of null. A key
  // without a value becomes JSON null: {a: "1", b: nothing} is sent as {"a":"1","b":null}.
  Json d = Json::object();
  for (const auto& [k, v] : data) d[k] = v ? Json(*v) : Json(nullptr);
  Then(Server("UpdateUserData", Json{{"playerId", playerId}, {"data", d}}),
       LogOnly("UpdateUserData", [success = std::move(success)](const Json&) {
         if (success) success();
       }));
}

void PlayFabServerApiWrapper::GetPlayerInfo(const std::string& playerId, std::function<void(const Json&)> success) {
  Then(Server("GetPlayerInfo", Json{{"playerId", playerId}}), LogOnly("GetPlayerInfo", std::move(success)));
}

void PlayFabServerApiWrapper::GetPlayerProfile(const std::string& playerId, std::function<void(const Json&)> success) {
  Then(Server("GetPlayerProfile", Json{{"playerId", playerId}}), LogOnly("GetPlayerProfile", std::move(success)));
}

void PlayFabServerApiWrapper::GetAllPlayer(const std::string& segmentId, std::function<void(const Json&)> success) {
  Log::Info("Start get all player");
  Then(Operator("GetAllPlayer", Json{{"segmentId", segmentId}}), LogOnly("GetAllPlayer", std::move(success)));
}

// The id must equal the one `LoginHost` holds at the time of the call, so a login has to have
// stored it first. Any other id ends in a log line, without a request and without a call of
// `success`.
void PlayFabServerApiWrapper::GetFriends(const std::string& playerId, std::function<void(const Json&)> success) {
  Log::Info("Start get all friend");
  // The trusted function serves no friend list: the player's own comes from the backend itself.
  if (playerId != LoginHost::Get().BackendPlayerId()) {
    Log::Info("GetFriends: only the player's own friends");
    return;
  }
  Then(GameBackend::Get().GetFriendsList(), LogOnly("GetFriends", [success = std::move(success)](const Json& j) {
         Log::Info("Get all friend success");
         if (success) success(j);
       }));
}

void PlayFabGroupApiWrapper::CreateGroup(const std::string& groupName, std::function<void(const Json&)> success) {
  Then(Operator("CreateGroup", Json{{"groupName", groupName}}), LogOnly("CreateGroup", std::move(success)));
}

void PlayFabGroupApiWrapper::DeleteGroup(const std::string& groupId) {
  Then(Operator("DeleteGroup", Json{{"groupId", groupId}}),
       LogOnly("DeleteGroup", [groupId](const Json&) { Log::Info("Deleted group {}", groupId); }));
}

void PlayFabGroupApiWrapper::InvitePlayerToGroup(const std::string& groupId, const std::string& titleAccountId,
                                                 std::function<void(const Json&)> success) {
  Then(Operator("InvitePlayerToGroup", Json{{"groupId", groupId}, {"titleAccountId", titleAccountId}}),
       LogOnly("InvitePlayerToGroup", std::move(success)));
}

// The second parameter is ignored; it stays unnamed and only the group id is sent.
void PlayFabGroupApiWrapper::AcceptGroupInvite(const std::string& groupId, const std::string&,
                                               std::function<void()> success) {
  // The caller's own membership: the backend knows its title account from the session.
  Then(GameBackend::Get().AcceptGroupInvitation(groupId),
       LogOnly("AcceptGroupInvite", [success = std::move(success)](const Json&) {
         Log::Info("Accepted invite");
         if (success) success();
       }));
}

void PlayFabGroupApiWrapper::GetAllMembersInGroup(const std::string& groupId,
                                                  std::function<void(const Json&)> success) {
  Then(GameBackend::Get().ListGroupMembers(groupId), LogOnly("GetAllMembersInGroup", std::move(success)));
}

// Success is only logged. A caller that needs to know the outcome has no callback here.
void PlayFabGroupApiWrapper::AddMemberToGroup(const std::string& groupId, const std::string& titleAccountId) {
  Then(Operator("AddMemberToGroup", Json{{"groupId", groupId}, {"titleAccountId", titleAccountId}}),
       LogOnly("AddMemberToGroup", [](const Json&) { Log::Info("!!!!!!!!!!!!!!!!!!!!"); }));
}
