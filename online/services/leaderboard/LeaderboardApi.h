#pragma once
// One board over one backend statistic: the top rows, the rows of the player's friends and the
// few rows around the player, the push of the player's own value, and then, for the star board,
// each listed player's public backend data (one read at a time) so that a row can show that
// player's level.
//
// The top request needs a login (device or social); the friends and position requests and the
// push need the social login. `isRunning` is set while a top or friends load is under way; a
// caller may clear it to force a new top request.
//
// The star total may rise on the backend by at most 3 stars a level won since the last accepted
// push, so the wins are kept on the device ("leaderboard.winsSincePush") until a push that named
// them is accepted.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/services/backend/GameBackend.h"
#include "online/services/leaderboard/ETypeLeaderboard.h"
#include "online/services/leaderboard/UserLeaderboard.h"

namespace Morvi::Leaderboard {

using RowList = std::vector<std::shared_ptr<UserLeaderboard>>;

class LeaderboardApi {
 public:
  static constexpr const char* kWinsKey = "leaderboard.winsSincePush";
  static constexpr size_t kMaxKeptWins = 1000;

  std::string StatisticName;
  engine::Ref<engine::Component> _Owner;
  RowList ListTopPlayer;
  RowList ListTopFriends;
  MyEvent OnCompleted;
  bool isRunning = false;
  bool isLeaderboardStar = false;
  // The player's rank (backend position + 1) from the last reply that listed the player.
  std::optional<int> knownRank;

  LeaderboardApi(engine::Component* owner, std::string statisticName);

  void GetTopPlayer(int totalUser);
  void GetTopFriends();
  // The callback gets the rows around the player (nothing when not asked or failed) and success.
  void GetPosition(std::function<void(std::shared_ptr<RowList>, bool)> callback);
  void PushScore(int score, std::function<void(bool)> OnCompleted = {});
  void PostMyData(std::function<void(bool)>) {}

  // The level wins the next push names.
  static void AddWin(int level);
  static std::vector<int> PendingWins();

 private:
  void SaveToListGlobal(const nlohmann::ordered_json& reply);
  void SaveToListFriend(const nlohmann::ordered_json& reply);
  engine::Routine LoadListGlobal();
  engine::Routine LoadListFriend();
  engine::Routine LoadUserAroundPlayer(std::shared_ptr<RowList> list);
  void Start(engine::Routine routine, const char* name);
  void OnAnswer(std::shared_ptr<engine::services::GameBackend::Task> task,
                std::function<void(const engine::services::GameBackend::Task&)> handler, const char* name);
  static void DropWins(size_t count);
  void NoteRank(const RowList& rows);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~LeaderboardApi() { *alive_ = false; }
  LeaderboardApi(const LeaderboardApi&) = delete;
  LeaderboardApi& operator=(const LeaderboardApi&) = delete;
};

}  // namespace Morvi::Leaderboard
