/*
 * Keeps the player's tournament record, group ranking and prizes in step between the device's
 * preferences and the backend. Requests go through Ask, which drops answers belonging to a run
 * that has been reset. Init has to come first, as most operations return at once without it; it
 * uses the local record immediately, and the server's answer later replaces or deletes that
 * record. A ranking is a chain of answers: the member list, then each member's profile, then that
 * member's record, until the last row triggers the sort and the event.
 */
#include "online/tournament/TournamentManager.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "online/services/backend/LoginHost.h"
#include "online/services/backend/PlayfabManager.h"
#include "server/core/Secrets.h"

using engine::Log;
using engine::PlayerPrefs;
using engine::services::GameBackend;
using Json = nlohmann::ordered_json;

namespace {
std::unique_ptr<TournamentManager>& Slot() {
  static std::unique_ptr<TournamentManager> manager;
  return manager;
}

// Counts the resets. It lives outside the manager so that it outlasts it and can tell an old run's
// answers from those meant for a newer manager.
int& Epoch() {
  static int epoch = 0;
  return epoch;
}

std::string OwnId() { return LoginHost::Get().BackendPlayerId(); }

// Gives nothing when the answer has no "data" object or the key is absent or not a string; callers
// treat these cases alike.
std::optional<std::string> DataText(const Json& result, const char* key) {
  auto data = result.find("data");
  if (data == result.end() || !data->is_object()) return std::nullopt;
  auto it = data->find(key);
  if (it == data->end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}
}  // namespace

TournamentManager& TournamentManager::instance() {
  if (!Slot()) {
    Slot() = std::make_unique<TournamentManager>();
    // Registered as the service, so level wins and social logins reach the manager through that
    // interface.
    TournamentService::Use(Slot().get());
  }
  return *Slot();
}

void TournamentManager::Reset() {
  // Unregistered before the object is destroyed, so the service is not left with a dangling
  // pointer.
  if (Slot()) TournamentService::Use(nullptr);
  Slot().reset();
  ++Epoch();
}

void TournamentManager::Ask(std::shared_ptr<Task> task, std::function<void(const Task&)> answered) {
  // An answer that arrives after the manager of its run is gone is dropped.
  const int epoch = Epoch();
  auto handler = [epoch, answered = std::move(answered)](const Task& t) {
    // A request sent in epoch 0 and answered after one Reset compares 0 with 1 and is dropped,
    // even if a new manager already exists. This also lets handlers capture `this`.
    if (epoch == Epoch() && Slot()) answered(t);
  };
  if (PlayfabManager* pm = PlayfabManager::Instance()) {
    pm->OnAnswer(std::move(task), std::move(handler));
    return;
  }
  // Without a session component the handler runs right here, before Ask returns. Callers therefore
  // have to finish setting any state their handler reads before they call Ask.
  Task none;
  none.state = engine::services::TaskState::Failed;
  none.error = "no backend session component";
  handler(none);
}

void TournamentManager::Init() {
  isInit = true;
  CheckTournamentReward();
  if (CheckHasEventLocal()) RequestRanking();
  CheckHasTournamentInServer();
}

// The result says whether the player has joined, not whether a record exists: a record with isJoin
// false sets hasTournament and still returns false.
bool TournamentManager::CheckHasEventLocal() {
  if (!PlayerPrefs::HasKey(kRecordPref)) {
    hasTournament = false;
    return false;
  }
  auto record = TournamentData::FromText(PlayerPrefs::GetString(kRecordPref, ""));
  if (!record) {
    hasTournament = false;
    return false;
  }
  tournamentData = *record;
  hasTournament = true;
  isJoin = record->isJoin;
  if (!isJoin) return false;
  RequestTitleId();
  return true;
}

void TournamentManager::RequestTitleId() {
  Ask(GameBackend::Get().ExecuteFunction("GetPlayerInfo", Json{{"playerId", OwnId()}}), [](const Task& t) {
    if (!t.IsCompleted()) {
      Log::Info("GetPlayerInfo: {}", t.error);
      return;
    }
    instance().playerTitleId = t.result.value("titleAccountId", std::string());
  });
}

void TournamentManager::StoreLocalRecord() {
  PlayerPrefs::SetString(kRecordPref, tournamentData.ToJson().dump());
  PlayerPrefs::Save();
}

void TournamentManager::CheckHasTournamentInServer() {
  // A social login can come in through the service before Init; nothing is asked then.
  if (!isInit) return;
  Ask(GameBackend::Get().ExecuteFunction("GetUserData", Json{{"playerId", OwnId()}, {"keys", {"Tournament"}}}),
      [](const Task& t) {
        TournamentManager& m = instance();
        if (!t.IsCompleted()) {
          Log::Info("Read tournament data failed: {}", t.error);
          // A failed request says nothing about the event, so the local record stays in use. Only
          // a completed answer without a readable record deletes it, below.
          m.CheckHasEventLocal();
          return;
        }
        auto text = DataText(t.result, "Tournament");
        auto record = text ? TournamentData::FromText(*text) : std::nullopt;
        if (!record) {
          m.hasTournament = false;
          m.isJoin = false;
          Log::Info("Clear local tournament data when no event in server");
          PlayerPrefs::DeleteKey(kRecordPref);
          PlayerPrefs::Save();
          return;
        }
        m.tournamentData = *record;
        m.hasTournament = true;
        m.isJoin = record->isJoin;
        m.StoreLocalRecord();
        m.RequestTitleId();
      });
}

void TournamentManager::JoinEvent() {
  if (!isInit || !hasTournament) return;
  // Copied because the server's answer may replace tournamentData while the invitation is being
  // accepted.
  const std::string group = tournamentData.group;
  Ask(GameBackend::Get().AcceptGroupInvitation(group), [group](const Task& t) {
    if (!t.IsCompleted()) {
      Log::Info("AcceptGroupInvite: {}", t.error);
      return;
    }
    TournamentManager& m = instance();
    // If the record names another group by now, the acceptance does not belong to it and must not
    // mark it as joined.
    if (m.tournamentData.group != group) return;
    m.tournamentData.isJoin = true;
    m.isJoin = true;
    m.WriteRecord();
    // RequestRanking returns at once unless isJoin is set, so it has to follow the assignments
    // above.
    m.RequestRanking();
  });
}

void TournamentManager::WriteRecord() {
  StoreLocalRecord();
  // The record travels as JSON text inside the JSON request, because DataText accepts only a
  // string under the key when it is read back.
  const std::string text = tournamentData.ToJson().dump();
  Ask(GameBackend::Get().ExecuteFunction("UpdateUserData",
                                         Json{{"playerId", OwnId()}, {"data", {{"Tournament", text}}}}),
      [](const Task& t) {
        if (t.IsCompleted()) Log::Info("Update tournament server data success");
        else Log::Info("Update tournament server data failed: {}", t.error);
      });
}

void TournamentManager::SaveTournamentData() {
  if (!isInit || !hasTournament) return;
  WriteRecord();
}

void TournamentManager::AddStar(int star, int level) {
  if (!isInit || !hasTournament || !isJoin || star <= 0) return;
  // A level counts once: the backend takes at most 3 stars for each level it has not seen.
  if (std::find(tournamentData.levels.begin(), tournamentData.levels.end(), level) != tournamentData.levels.end())
    return;
  // With star 4 and levels {10, 11}, a win of level 12 with 2 stars gives star 6 and levels {10,
  // 11, 12}. Winning level 12 again with 3 stars changes nothing, and a value of 5 would add 3.
  tournamentData.star += std::min(star, 3);
  tournamentData.levels.push_back(level);
  WriteRecord();
}

void TournamentManager::RequestRanking() {
  if (!isInit || !hasTournament || !isJoin) return;
  // Each request outdates the ones before it: after two calls the counter is 2, so answers
  // carrying run 1 stop at the comparison and cannot mix their rows into the newer ranking.
  const int run = ++rankingRun_;
  Ask(GameBackend::Get().ListGroupMembers(tournamentData.group), [run](const Task& t) {
    TournamentManager& m = instance();
    if (run != m.rankingRun_) return;
    if (!t.IsCompleted()) {
      Log::Info("Get group member playfabId false: {}", t.error);
      return;
    }
    m.BuildRanking(t.result);
  });
}

void TournamentManager::BuildRanking(const Json& answer) {
  std::vector<std::string> ids;
  bool found = false;
  for (const auto& role : answer.value("roles", Json::array())) {
    // Only the role with the id "members" is ranked; people listed under other roles are passed
    // over.
    if (role.value("roleId", std::string()) != "members") continue;
    found = true;
    for (const auto& m : role.value("members", Json::array())) {
      const std::string id = m.value("lineage", Json::object()).value("master_player_account", std::string());
      // A single member without an account id abandons the build. The ids are collected in a local
      // list, so the previous ranking is still intact at this point.
      if (id.empty()) {
        Log::Info("Get group member playfabId false");
        return;
      }
      ids.push_back(id);
    }
  }
  if (!found) {
    Log::Info("Get group member playfabId false");
    return;
  }
  groupMemberPlayfabIds = ids;
  Log::Info("Get group member playfabId done");
  // The member list and the emptied ranking must be in place before the requests below, since
  // these can be answered at once and `finish` compares the two sizes.
  tournamentLeaderBoard.clear();
  const int run = rankingRun_;
  auto finish = [run] {
    TournamentManager& m = instance();
    // Runs after each row: with three members, sizes 1 and 2 return here and the third row
    // completes the ranking.
    if (run != m.rankingRun_ || m.tournamentLeaderBoard.size() != m.groupMemberPlayfabIds.size()) return;
    Log::Info("Ready to show tournament leaderboard");
    // Equal scores keep the order in which their answers arrived. Scores 4, 9, 4 become 9, 4, 4
    // with positions 0, 1, 2, so tied members still get different positions.
    std::stable_sort(m.tournamentLeaderBoard.begin(), m.tournamentLeaderBoard.end(),
                     [](const TournamentRow& a, const TournamentRow& b) { return a.score > b.score; });
    for (size_t i = 0; i < m.tournamentLeaderBoard.size(); ++i) m.tournamentLeaderBoard[i].position = int(i);
    m.ShowData.Invoke();
  };
  for (const std::string& id : ids) {
    Ask(GameBackend::Get().ExecuteFunction("GetPlayerProfile", Json{{"playerId", id}}),
        [this, run, id, finish](const Task& profile) {
          if (run != rankingRun_) return;
          // Shared, because the row is filled by this handler and again by the nested one, which
          // may run after this one has returned.
          auto row = std::make_shared<TournamentRow>();
          row->playerId = id;
          if (profile.IsCompleted()) {
            row->displayName = profile.result.value("displayName", std::string());
            row->avatarUrl = profile.result.value("avatarUrl", std::string());
            const Json locations = profile.result.value("locations", Json::array());
            if (!locations.empty() && locations[0].is_object())
              row->countryCode = locations[0].value("countryCode", std::string());
          }
          // A member whose profile or record does not answer counts 0 stars.
          Ask(GameBackend::Get().ExecuteFunction("GetUserData", Json{{"playerId", id}, {"keys", {"Tournament"}}}),
              [this, run, row, finish](const Task& data) {
                if (run != rankingRun_) return;
                Log::Info("Get player profile in group done");
                if (data.IsCompleted())
                  if (auto text = DataText(data.result, "Tournament"))
                    if (auto record = TournamentData::FromText(*text)) row->score = record->star;
                // Added whether or not the request succeeded: `finish` waits for as many rows as
                // there are members, so one row left out would keep the event from being raised.
                tournamentLeaderBoard.push_back(*row);
                finish();
              });
        });
  }
}

std::optional<TournamentReward> TournamentManager::GetLocalTournamentReward() const {
  if (!PlayerPrefs::HasKey(kRewardPref)) return std::nullopt;
  return TournamentReward::FromText(PlayerPrefs::GetString(kRewardPref, ""));
}

bool TournamentManager::SaveTournamentReward(const TournamentReward& reward) {
  TournamentReward all = reward;
  if (auto local = GetLocalTournamentReward())
    all.rewards.insert(all.rewards.end(), local->rewards.begin(), local->rewards.end());
  // The ids are list positions and hold only until the next merge: two new prizes ahead of local
  // ones 0, 1, 2 take 0 and 1, and the old ones become 2, 3, 4.
  for (size_t i = 0; i < all.rewards.size(); ++i) all.rewards[i].id = int(i);
  if (!isInit) return false;
  // Not flushed here. CheckTournamentReward sets the merged mark first and then saves, so the list
  // and its mark go out with the same save.
  PlayerPrefs::SetString(kRewardPref, all.ToJson().dump());
  return true;
}

void TournamentManager::CheckTournamentReward() {
  Ask(GameBackend::Get().ExecuteFunction("GetUserData", Json{{"playerId", OwnId()}, {"keys", {"TournamentReward"}}}),
      [](const Task& t) {
        TournamentManager& m = instance();
        auto text = t.IsCompleted() ? DataText(t.result, "TournamentReward") : std::nullopt;
        if (!text) {
          if (!t.IsCompleted()) Log::Info("Read tournament reward failed: {}", t.error);
          // With nothing to take in, prizes already stored on the device are still handed over.
          m.HandOverPrizes();
          return;
        }
        Log::Info("Get tournament reward done");
        const std::string digest = server::Digest(*text);
        // The preference holds a digest of the backend text. An equal one means this list was
        // merged earlier but its removal was never confirmed, so the merge is skipped and only the
        // removal is tried again.
        if (PlayerPrefs::GetString(kMergedPref, "") != digest) {
          auto reward = TournamentReward::FromText(*text);
          if (reward && !m.SaveTournamentReward(*reward)) return;
          PlayerPrefs::SetString(kMergedPref, digest);
          // The prizes leave the backend only once this device holds them.
          if (!PlayerPrefs::Save()) {
            Log::Error("tournament prizes not stored on the device; they stay on the backend");
            return;
          }
        }
        m.HandOverPrizes();
        // A null value under the key asks the backend to remove it.
        m.Ask(GameBackend::Get().ExecuteFunction(
                  "UpdateUserData", Json{{"playerId", OwnId()}, {"data", {{"TournamentReward", nullptr}}}}),
              [](const Task& removed) {
                if (!removed.IsCompleted()) {
                  Log::Info("Remove tournament reward failed: {}", removed.error);
                  return;
                }
                // The mark goes only after a confirmed removal. Dropped earlier, the same text
                // would be merged a second time at the next check; kept for good, a later prize
                // list with identical text would be ignored.
                PlayerPrefs::DeleteKey(kMergedPref);
                PlayerPrefs::Save();
              });
      });
}

void TournamentManager::RemoveLocalTournamentById(int id) {
  if (!isInit) return;
  auto local = GetLocalTournamentReward();
  if (!local || local->rewards.empty()) return;
  // The remaining ids are left as they are: removing 1 from 0, 1, 2 leaves 0 and 2, so ids already
  // given out still match their prizes.
  local->rewards.erase(std::remove_if(local->rewards.begin(), local->rewards.end(),
                                      [id](const TournamentReward::Reward& r) { return r.id == id; }),
                       local->rewards.end());
  PlayerPrefs::SetString(kRewardPref, local->ToJson().dump());
  PlayerPrefs::Save();
  HandOverPrizes();
}

void TournamentManager::HandOverPrizes() {
  // The inbox makes one item a device prize and rebuilds them from the list; until it is there
  // the prizes wait in the list.
}
