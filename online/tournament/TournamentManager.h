#pragma once
// The player's side of a tournament. The operator gives the player a record ("Tournament") and
// an invitation into a group; `JoinEvent` accepts it; every level won after joining adds its stars
// (and its number, which the backend checks them against) to the record; the ranking of the
// group is built from every member's profile and record, a member who does not answer counting
// 0 stars, and `ShowData` is raised once it is complete. Prizes the operator writes under
// "TournamentReward" are moved into the device's list ("TournamentReward" preference) at
// `Init`: the backend key is removed only after the device stored them, and a list already
// stored is never added twice (the preference "TournamentReward.merged" holds the backend text
// taken in until its removal is confirmed).
//
// A plain object kept for the run (`instance`); its operations do nothing before `Init`.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/backend/GameBackend.h"
#include "flow/services/TournamentService.h"
#include "kit/content/Event.h"
#include "online/tournament/TournamentData.h"

class TournamentManager : public TournamentService {
 public:
  static constexpr const char* kRecordPref = "Tournament";
  static constexpr const char* kRewardPref = "TournamentReward";
  static constexpr const char* kMergedPref = "TournamentReward.merged";

  TournamentData tournamentData;
  bool isJoin = false;
  bool hasTournament = false;
  std::string playerTitleId;
  std::vector<std::string> groupMemberPlayfabIds;
  std::vector<TournamentRow> tournamentLeaderBoard;
  Event<> ShowData;
  bool isInit = false;

  static TournamentManager& instance();
  // A new run: forgets what the last one read (tests, the boot).
  static void Reset();

  void Init();
  bool CheckHasEventLocal();
  void CheckHasTournamentInServer();
  void JoinEvent();
  void AddStar(int star, int level);
  void OnLevelWon(int level, int stars) override { AddStar(stars, level); }
  void OnSocialLogin() override { CheckHasTournamentInServer(); }
  void CheckTournamentReward();
  // The device's unclaimed prizes, or nothing.
  std::optional<TournamentReward> GetLocalTournamentReward() const;
  void RemoveLocalTournamentById(int id);
  void SaveTournamentData();
  // Adds the prizes ahead of the device's, renumbers and stores them; true when stored.
  bool SaveTournamentReward(const TournamentReward& reward);
  // The ranking of the record's group, built again.
  void RequestRanking();

  // Where a device prize goes to be claimed (the inbox rebuilds its tournament items from the
  // device list); also run after every change of the list.
  void HandOverPrizes();

 private:
  using Task = engine::services::GameBackend::Task;
  void Ask(std::shared_ptr<Task> task, std::function<void(const Task&)> handler);
  void RequestTitleId();
  void WriteRecord();
  void BuildRanking(const nlohmann::ordered_json& members);
  void StoreLocalRecord();
  int rankingRun_ = 0;
};
