#pragma once
// The start-up login and the player's backend data. Its start routine (once a run) waits for the
// social client, then logs in with the saved social login when there is one, otherwise with the
// device: the device id and the account's secret, which the backend made when it created the
// account and the ciphered profile keeps. After each successful login `OnLoginSuccess` reads the
// own data, writes "Level_Max" and loads the friends.
//
// Lives to friends: the device allows five sends a day and one per friend (the preference
// "Free_Lives_From_Friends" lists today's), and the backend enforces the same. Refusals answer
// with localisation keys. A friend's life is taken from the own list only by the backend's claim
// (`ClaimLifeFrom`), so a send that arrives meanwhile is kept.
//
// Lives on the services object; Instance() finds it.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/services/backend/GameBackend.h"
#include "kit/content/Event.h"
#include "online/services/backend/UserData.h"

class PlayfabManager : public engine::Component {
 public:
  static constexpr int kDailyLifeSends = 5;
  // Refusal messages of a send (localisation keys).
  static constexpr const char* kSendLimitMessage = "Message/Send_Life_Limit_Today";
  static constexpr const char* kSentTodayMessage = "Message/Send_Life_Already_Today";
  static constexpr const char* kSendFailedMessage = "Message/Send_Life_Failed";
  static inline const std::vector<std::string> PERMISSIONS{"public_profile", "email"};
  static constexpr const char* kFallbackTitleId = "MORVI";

  std::string StatisticStar = "TotalStars";
  std::function<void()> OnLoginSuccess;
  // Raised after every successful read of the own backend data (the inbox lists the friends'
  // lives again).
  static inline Event<> OnMyDataLoaded;
  // Raised after each successful start-up login, once OnLoginSuccess has run.
  Event<> LoggedIn;
  std::unique_ptr<UserData> _UserData;
  // Whether the start-up login has run in this run.
  bool startedLogin = false;

  static auto Fields() { return std::tuple{engine::Field("StatisticStar", &PlayfabManager::StatisticStar)}; }

  static PlayfabManager* Instance();

  void Start() override;
  engine::Routine StartRoutine();

  void LoginToPlayfab();
  void LoginCustom(std::function<void()> callback);

  // ---- the player's data ----
  void OnLoadMyData(std::function<void(bool)> callback);
  void UpdateMyData();
  void CustomMyData(const std::string& key, const std::string& value, std::function<void(bool)> callback);
  void OnLoadFriendsList();
  void OnSendLifeToFriend(const std::string& ID, std::function<void(bool, const std::string&)> callback);
  // `profile`: {playerId, displayName, avatarUrl, locations}, or null when it could not be read.
  void OnLoadProfile(const std::string& ID, std::function<void(const nlohmann::ordered_json&)> callback);
  // Takes the life of one sender from the own list on the backend; the mirror then holds what
  // the backend kept.
  void ClaimLifeFrom(const std::string& senderId, std::function<void(bool)> callback);

  // Runs `handler` on the answer of `task` (at most the answer limit later).
  void OnAnswer(std::shared_ptr<engine::services::GameBackend::Task> task,
                std::function<void(const engine::services::GameBackend::Task&)> handler);

 private:
  engine::Routine WaitForSocialBackendLogin();
  bool waitingForSocial_ = false;
};
