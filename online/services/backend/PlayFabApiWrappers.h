#pragma once
// The requests that concern other players or need the backend's own rights, one shape each. From
// the game they go to the trusted backend function, which acts for the logged-in player only and
// refuses what its rules do not allow (another player's data, a stranger's profile); the
// operator's requests (groups made, deleted or filled, a segment's players) need the operator
// credential, which the game never holds, so from the game they fail. Every failure is logged;
// the callbacks run on the main thread, at most the answer limit after the call.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class PlayFabServerApiWrapper {
 public:
  using Json = nlohmann::ordered_json;
  using DataMap = std::map<std::string, std::string>;
  static void GetUserData(const std::string& playerId, const std::vector<std::string>& keys,
                          std::function<void(const DataMap&, const std::string& playerId)> success,
                          std::function<void(const std::string& error)> failure = {});
  // A key mapped to nothing is removed; the map is copied into the request.
  static void UpdateUserData(const std::string& playerId, const std::map<std::string, std::optional<std::string>>& data,
                             std::function<void()> success = {});
  static void GetPlayerInfo(const std::string& playerId, std::function<void(const Json&)> success);
  static void GetPlayerProfile(const std::string& playerId, std::function<void(const Json&)> success);
  static void GetAllPlayer(const std::string& segmentId, std::function<void(const Json&)> success);
  static void GetFriends(const std::string& playerId, std::function<void(const Json&)> success);
};

class PlayFabGroupApiWrapper {
 public:
  using Json = nlohmann::ordered_json;
  static void CreateGroup(const std::string& groupName, std::function<void(const Json&)> success);
  static void DeleteGroup(const std::string& groupId);
  static void InvitePlayerToGroup(const std::string& groupId, const std::string& titleAccountId,
                                  std::function<void(const Json&)> success = {});
  static void AcceptGroupInvite(const std::string& groupId, const std::string& titleAccountId,
                                std::function<void()> success = {});
  static void GetAllMembersInGroup(const std::string& groupId, std::function<void(const Json&)> success = {});
  static void AddMemberToGroup(const std::string& groupId, const std::string& titleAccountId);
};
