#pragma once
// A player's backend data as the game mirrors it (`UserData`), one friend entry (`FriendData`)
// and the backend data keys (`KeyDataPlayfab`).
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct KeyDataPlayfab {
  static constexpr const char* Level_Max = "Level_Max";
  static constexpr const char* Free_Lives_From_Friends = "Free_Lives_From_Friends";
  static constexpr const char* Tournament = "Tournament";
  static constexpr const char* TournamentReward = "TournamentReward";
};

// The device preference of the friends this device sent a life today (same name as the key,
// other meaning), deleted on the first start of a new day.
inline constexpr const char* kSentLivesPref = "Free_Lives_From_Friends";

// The ids of a comma-separated list, blank entries dropped.
std::vector<std::string> SplitIdList(const std::string& list);

class FriendData {
 public:
  // The backend's friend entry: "playerId", "displayName", "avatarUrl" (`friend` in the data's
  // own words, a reserved word here).
  nlohmann::ordered_json friendInfo = nlohmann::ordered_json::object();
  bool isTick = true;
  bool isWaitToRemove = false;

  std::string PlayerId() const;
  std::string DisplayName() const;
  std::string AvatarUrl() const;
  // Sends this friend a life (PlayfabManager::OnSendLifeToFriend).
  void OnSendLifeToThis(std::function<void(bool ok, const std::string& message)> callback) const;
  // A life went to this friend from this device today.
  bool isReceivedLife() const;
};

class UserData {
 public:
  std::map<std::string, std::string> Data;
  bool isReaded = false;
  bool isWrited = false;
  std::string ID;
  std::string LevelMax;
  std::string LifeFromFriends;
  std::vector<FriendData> ListFriends;

  // Mirrors the backend's map of key to value.
  void ToObject(const std::map<std::string, std::string>& data);
  // Data = {"Level_Max": the player's current level minus one}.
  void ToDictionaryFromDataDevice();
  // Data = {"Level_Max": LevelMax, or "1" when blank}.
  void ToDictionaryFromDataCurrent();
  // LifeFromFriends without any entry equal to `id` (blank entries dropped too).
  std::string RemoveLife(const std::string& id) const;
};
