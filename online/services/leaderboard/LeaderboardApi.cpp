/*
 * Requests leaderboard rows, turns them into UserLeaderboard objects and reports them through
 * OnCompleted or a callback. A request goes through OnAnswer, which runs its handler in a
 * coroutine on the owner component; the handler fills a list and, where needed, starts a second
 * coroutine that reads the listed players' data row by row. The isRunning flag ties these
 * together: it holds back a new top request and makes the around-player reads wait. Pushing a
 * score is a separate path that works with the win list kept in PlayerPrefs.
 */
#include "online/services/leaderboard/LeaderboardApi.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/services/backend/GameBackend.h"
#include "online/services/backend/BackendReply.h"
#include "online/services/backend/LoginHost.h"

namespace Morvi::Leaderboard {

using engine::Log;
using engine::services::GameBackend;
using Json = nlohmann::ordered_json;

namespace {
bool LoggedIn() {
  const TypeLogin t = LoginHost::Get().LoginType();
  return t != TypeLogin::None && t != TypeLogin::NoInternet;
}
bool Social() { return LoginHost::Get().LoginType() == TypeLogin::Facebook; }

// Values that are not text are skipped. An answer without "data" gives an empty map, from which
// ToObject sets the level to "1".
std::map<std::string, std::string> DataOf(const Json& answer) {
  std::map<std::string, std::string> out;
  auto it = answer.find("data");
  if (it == answer.end() || !it->is_object()) return out;
  for (const auto& [k, v] : it->items())
    if (v.is_string()) out[k] = v.get<std::string>();
  return out;
}

// The result refers into the reply or to the static empty array, so the reply must outlive its
// use. A reply without rows thus reads as an empty board, not as an error.
const Json& Rows(const Json& reply) {
  static const Json empty = Json::array();
  auto it = reply.find("rows");
  return it != reply.end() && it->is_array() ? *it : empty;
}

// A row's user-data read has ended: its data on a reply (an error leaves it as it is).
void TakeRowData(UserLeaderboard& row, const GameBackend::Task& t) {
  // Also covers a read that ran out of time: the row keeps the data it had, possibly none.
  if (!t.IsCompleted()) return;
  if (!row.Data) row.Data = std::make_shared<UserData>();
  row.Data->ToObject(DataOf(t.result));
}
}  // namespace

LeaderboardApi::LeaderboardApi(engine::Component* owner, std::string statisticName)
    : StatisticName(std::move(statisticName)), _Owner(owner) {}

void LeaderboardApi::OnAnswer(std::shared_ptr<engine::services::GameBackend::Task> task,
                              std::function<void(const engine::services::GameBackend::Task&)> handler,
                              const char* name) {
  Start(backend_reply::Await(std::move(task), std::move(handler)), name);
}

// Nothing is started once the owner is gone or destroyed, so a caller cannot count on its handler
// being run.
void LeaderboardApi::Start(engine::Routine routine, const char* name) {
  if (engine::Component* owner = _Owner.get(); owner && !owner->IsDestroyed())
    owner->StartCoroutine(std::move(routine), name);
}

void LeaderboardApi::GetTopPlayer(int totalUser) {
  // Setting isRunning below makes further calls return here until the load has ended, including
  // the per-row reads of a star board.
  if (!LoggedIn() || isRunning) return;
  auto task = GameBackend::Get().GetLeaderboard(StatisticName, 0, totalUser);
  isRunning = true;
  // alive_ is held by this object alone, so the weak pointer expires with it. The handler captures
  // a raw this and must test the pointer before touching any member.
  std::weak_ptr<bool> alive = alive_;
  OnAnswer(
      task,
      [this, alive](const GameBackend::Task& t) {
        if (alive.expired()) return;
        if (t.IsCompleted()) return SaveToListGlobal(t.result);
        Log::Info("request top players failed: {}", t.error);
        OnCompleted.Invoke(ETypeLeaderboard::Global, false);
        isRunning = false;
      },
      "LeaderboardTop");
}

void LeaderboardApi::SaveToListGlobal(const Json& reply) {
  ListTopPlayer.clear();
  for (const auto& entry : Rows(reply)) ListTopPlayer.push_back(UserLeaderboard::FromEntry(entry));
  NoteRank(ListTopPlayer);
  // The global list is announced as soon as its rows exist; player data follows later, row by row,
  // through each row's success event. The friends list works the other way round.
  OnCompleted.Invoke(ETypeLeaderboard::Global, true);
  if (isLeaderboardStar) {
    Start(LoadListGlobal(), "LeaderboardTopData");
  } else {
    isRunning = false;
  }
}

// One read at a time, each row taken from the list by index (a new reply may replace a board's
// list while this walks). The routines keep their state in locals: a routine awaits no other
// routine that takes arguments.
engine::Routine LeaderboardApi::LoadListGlobal() {
  std::weak_ptr<bool> alive = alive_;
  for (size_t i = 0; !alive.expired() && i < ListTopPlayer.size(); ++i) {
    // Sharing ownership keeps the row valid across the waits below, even if the list is cleared
    // meanwhile.
    std::shared_ptr<UserLeaderboard> row = ListTopPlayer[i];
    const std::string id = row->ID;
    std::shared_ptr<GameBackend::Task> task = GameBackend::Get().GetUserData(id, std::nullopt);
    // Bounds the wait for one row, so a reply that does not come delays the walk but cannot stop
    // it. Unscaled time keeps counting when the game's time scale is zero.
    const double until = engine::Time::unscaledTime + backend_reply::kAnswerLimit;
    while (!task->IsDone() && engine::Time::unscaledTime < until) co_await engine::NextFrame();
    TakeRowData(*row, *task);
    // Fires after a failed or timed-out read too, so listeners must cope with a row whose Data is
    // still empty.
    row->success.Invoke(id);
  }
  // The object may have gone during a wait, and writing the flag would then touch freed memory.
  if (!alive.expired()) isRunning = false;
}

void LeaderboardApi::GetTopFriends() {
  if (!Social()) return;
  auto task = GameBackend::Get().GetFriendLeaderboard(StatisticName, 100);
  Log::Info("request friends {}", StatisticName);
  isRunning = true;
  std::weak_ptr<bool> alive = alive_;
  OnAnswer(
      task,
      [this, alive](const GameBackend::Task& t) {
        if (alive.expired()) return;
        if (t.IsCompleted()) {
          Log::Info("request friends success. Total friends {}", Rows(t.result).size());
          return SaveToListFriend(t.result);
        }
        Log::Info("request friends failed!");
        OnCompleted.Invoke(ETypeLeaderboard::Friend, false);
        isRunning = false;
      },
      "LeaderboardFriends");
}

void LeaderboardApi::SaveToListFriend(const Json& reply) {
  ListTopFriends.clear();
  for (const auto& entry : Rows(reply)) ListTopFriends.push_back(UserLeaderboard::FromEntry(entry));
  // On a star board the completion event waits until the rows' data reads have ended, so isRunning
  // stays set until LoadListFriend clears it.
  if (isLeaderboardStar) {
    Start(LoadListFriend(), "LeaderboardFriendsData");
  } else {
    OnCompleted.Invoke(ETypeLeaderboard::Friend, true);
    isRunning = false;
  }
}

engine::Routine LeaderboardApi::LoadListFriend() {
  std::weak_ptr<bool> alive = alive_;
  for (size_t i = 0; !alive.expired() && i < ListTopFriends.size(); ++i) {
    std::shared_ptr<UserLeaderboard> row = ListTopFriends[i];
    std::shared_ptr<GameBackend::Task> task = GameBackend::Get().GetUserData(row->ID, std::nullopt);
    const double until = engine::Time::unscaledTime + backend_reply::kAnswerLimit;
    while (!task->IsDone() && engine::Time::unscaledTime < until) co_await engine::NextFrame();
    TakeRowData(*row, *task);
  }
  // Leaves before the event and the flag, which are members of an object that no longer exists.
  if (alive.expired()) co_return;
  OnCompleted.Invoke(ETypeLeaderboard::Friend, true);
  isRunning = false;
}

void LeaderboardApi::GetPosition(std::function<void(std::shared_ptr<RowList>, bool)> callback) {
  if (!Social()) {
    if (callback) callback(nullptr, false);
    return;
  }
  auto task = GameBackend::Get().GetLeaderboardAroundPlayer(StatisticName, LoginHost::Get().BackendPlayerId(), 3);
  std::weak_ptr<bool> alive = alive_;
  OnAnswer(
      task,
      [this, alive, callback = std::move(callback)](const GameBackend::Task& t) {
        if (alive.expired()) return;
        if (!t.IsCompleted()) {
          if (callback) callback(nullptr, false);
          return;
        }
        // The list is shared by the callback's receiver and the coroutine, so data read later
        // shows up in the rows the receiver already holds.
        auto list = std::make_shared<RowList>();
        for (const auto& entry : Rows(t.result)) list->push_back(UserLeaderboard::FromEntry(entry));
        NoteRank(*list);
        Start(LoadUserAroundPlayer(list), "LeaderboardAround");
        if (callback) callback(list, true);
      },
      "LeaderboardPosition");
}

// Waits for a running top or friends load to end before its own reads, which keeps the user-data
// reads from overlapping. It walks its own shared list, so replacing the board's lists does not
// affect it.
engine::Routine LeaderboardApi::LoadUserAroundPlayer(std::shared_ptr<RowList> list) {
  const std::shared_ptr<RowList> rows = list;
  std::weak_ptr<bool> alive = alive_;
  while (!alive.expired() && isRunning) co_await engine::NextFrame();
  for (size_t i = 0; !alive.expired() && rows && i < rows->size(); ++i) {
    std::shared_ptr<UserLeaderboard> row = (*rows)[i];
    const std::string id = row->ID;
    std::shared_ptr<GameBackend::Task> task = GameBackend::Get().GetUserData(id, std::nullopt);
    const double until = engine::Time::unscaledTime + backend_reply::kAnswerLimit;
    while (!task->IsDone() && engine::Time::unscaledTime < until) co_await engine::NextFrame();
    TakeRowData(*row, *task);
    row->success.Invoke(id);
  }
}

void LeaderboardApi::NoteRank(const RowList& rows) {
  const std::string me = LoginHost::Get().BackendPlayerId();
  // Without a player id, a row whose ID is empty would otherwise be taken for the player.
  if (me.empty()) return;
  // Positions count from zero, so position 4 gives rank 5. If the player is not listed, the
  // earlier rank stays.
  for (const auto& row : rows)
    if (row->ID == me) knownRank = row->position + 1;
}

void LeaderboardApi::PushScore(int score, std::function<void(bool)> done) {
  if (!Social()) {
    if (done) done(false);
    return;
  }
  // The wins sent are a snapshot, and its size is what the handler later drops. With "5,6" sent
  // and 7 won before the reply, an accepted push removes two entries and leaves "7". A refused
  // push leaves the list as it is for the next attempt.
  const std::vector<int> wins = PendingWins();
  auto task = GameBackend::Get().UpdateStatistic(StatisticName, score, wins);
  OnAnswer(
      task,
      [done = std::move(done), count = wins.size(), score](const GameBackend::Task& t) {
        if (t.IsCompleted()) {
          DropWins(count);
        } else {
          Log::Info("the star total {} was not taken: {}", score, t.error);
        }
        if (done) done(t.IsCompleted());
      },
      "LeaderboardPush");
}

std::vector<int> LeaderboardApi::PendingWins() {
  std::vector<int> out;
  const std::string text = engine::PlayerPrefs::GetString(kWinsKey, "");
  size_t start = 0;
  while (start < text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    int level = 0;
    auto [p, ec] = std::from_chars(text.data() + start, text.data() + comma, level);
    // The whole piece must be a positive number: "3,4x,0,12" gives 3 and 12, since "4x" is not
    // fully consumed and 0 is no level.
    if (ec == std::errc() && p == text.data() + comma && level > 0) out.push_back(level);
    start = comma + 1;
  }
  return out;
}

// Appends at the end, so the list runs from oldest to newest, which DropWins relies on. A level
// won twice is listed twice.
void LeaderboardApi::AddWin(int level) {
  if (level <= 0) return;
  std::vector<int> wins = PendingWins();
  wins.push_back(level);
  // Beyond the most the backend would ever need, the oldest go.
  if (wins.size() > kMaxKeptWins) wins.erase(wins.begin(), wins.end() - kMaxKeptWins);
  std::string text;
  for (int w : wins) text += (text.empty() ? "" : ",") + std::to_string(w);
  engine::PlayerPrefs::SetString(kWinsKey, text);
}

void LeaderboardApi::DropWins(size_t count) {
  std::vector<int> wins = PendingWins();
  // Takes from the front, where the oldest wins are. The min keeps the range valid if fewer are
  // stored than were sent.
  wins.erase(wins.begin(), wins.begin() + std::min(count, wins.size()));
  std::string text;
  for (int w : wins) text += (text.empty() ? "" : ",") + std::to_string(w);
  engine::PlayerPrefs::SetString(kWinsKey, text);
}

}  // namespace Morvi::Leaderboard
