/*
 * Turns the storage operations into SQL on a single connection, with the values passed as bound
 * parameters. Uniqueness lives in the tables' keys: the operations that answer whether something
 * was new insert with OR IGNORE and then ask `Changes` whether a row went in. Those that overwrite
 * use OR REPLACE. A single call does not open a transaction of its own; a caller that needs a
 * check and a write to hold together wraps both in `Atomically`, whose depth counter lets such
 * pieces nest.
 */
#include "server/core/SqliteStorage.h"

namespace server {

namespace {
// Runs at each opening, and IF NOT EXISTS makes that harmless for a file already set up. For the
// same reason a column added here does not reach a table that exists. The two partial indexes keep
// device ids and social ids unique while letting many accounts have none. There are no foreign
// keys, so rows that belong together have to be deleted together by the code.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  player_id TEXT PRIMARY KEY NOT NULL,
  title_account_id TEXT NOT NULL UNIQUE,
  custom_id TEXT,
  secret_digest TEXT NOT NULL DEFAULT '',
  social_id TEXT,
  display_name TEXT NOT NULL DEFAULT '',
  avatar_url TEXT NOT NULL DEFAULT '',
  country_code TEXT NOT NULL DEFAULT '');
CREATE UNIQUE INDEX IF NOT EXISTS accounts_custom ON accounts(custom_id) WHERE custom_id IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS accounts_social ON accounts(social_id) WHERE social_id IS NOT NULL;
CREATE TABLE IF NOT EXISTS sessions (token_digest TEXT PRIMARY KEY NOT NULL, player_id TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS player_data (
  player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY (player_id, key));
CREATE TABLE IF NOT EXISTS data_versions (player_id TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS statistics (
  name TEXT NOT NULL, player_id TEXT NOT NULL, value INTEGER NOT NULL, PRIMARY KEY (name, player_id));
CREATE TABLE IF NOT EXISTS life_sends (
  day INTEGER NOT NULL, sender TEXT NOT NULL, receiver TEXT NOT NULL, PRIMARY KEY (day, sender, receiver));
CREATE TABLE IF NOT EXISTS groups_ (group_id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS group_members (
  group_id TEXT NOT NULL, title_account_id TEXT NOT NULL, role TEXT NOT NULL,
  PRIMARY KEY (group_id, title_account_id));
CREATE TABLE IF NOT EXISTS gift_codes (code TEXT PRIMARY KEY NOT NULL, record TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS gift_code_markers (
  code TEXT NOT NULL, player_id TEXT NOT NULL, PRIMARY KEY (code, player_id));
)";

// The order matches the fields of `Account` and is relied on by position: in the rows read as r[0]
// to r[7] and in the values `PutAccount` binds. A change here must be made in those places too.
constexpr const char* kAccountColumns =
    "player_id, title_account_id, custom_id, secret_digest, social_id, display_name, avatar_url, country_code";

// An absent id is stored as NULL so that the partial unique indexes skip it; as empty text, the
// second social account would clash with the first over its empty `custom_id`. `SqliteDb::Text`
// turns the NULL back into an empty string on reading.
SqlValue OrNull(const std::string& s) {
  if (s.empty()) return nullptr;
  return s;
}
}  // namespace

SqliteStorage::SqliteStorage(const std::string& file) : db_(file) {
  // With a write-ahead log, readers of the file can go on while another connection writes.
  db_.Exec("PRAGMA journal_mode=WAL");
  db_.Exec(kSchema);
}

// Only the outermost call begins and ends a transaction. A nested call hands its result to the
// work around it, so a false there undoes nothing by itself; the outer work must return false as
// well to roll back. `depth_` belongs to the object and is not guarded by a lock.
bool SqliteStorage::Atomically(const std::function<bool()>& work) {
  if (depth_ > 0) return work();  // nested: part of the outer transaction
  // Takes the write lock before the work reads anything. Another connection holding it is waited
  // for up to the busy timeout, after which this throws and `depth_` is still 0.
  db_.Exec("BEGIN IMMEDIATE");
  ++depth_;
  bool commit = false;
  try {
    commit = work();
  } catch (...) {
    // Lowered before the rollback, so that a rollback that throws cannot leave later calls
    // believing they are nested.
    --depth_;
    db_.Exec("ROLLBACK");
    throw;
  }
  --depth_;
  db_.Exec(commit ? "COMMIT" : "ROLLBACK");
  return commit;
}

// `column` is pasted into the SQL, so it must be a fixed name from this code and not input; the
// value is bound. The columns used here are all unique, so there is at most one row to take.
std::optional<Account> SqliteStorage::OneAccount(const std::string& column, const std::string& value) {
  auto rows = db_.Query(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE " + column + " = ?", {value});
  if (rows.empty()) return std::nullopt;
  const auto& r = rows.front();
  return Account{SqliteDb::Text(r[0]), SqliteDb::Text(r[1]), SqliteDb::Text(r[2]), SqliteDb::Text(r[3]),
                 SqliteDb::Text(r[4]), SqliteDb::Text(r[5]), SqliteDb::Text(r[6]), SqliteDb::Text(r[7])};
}

std::optional<Account> SqliteStorage::AccountById(const std::string& id) { return OneAccount("player_id", id); }
std::optional<Account> SqliteStorage::AccountByCustomId(const std::string& id) { return OneAccount("custom_id", id); }
std::optional<Account> SqliteStorage::AccountBySocialId(const std::string& id) { return OneAccount("social_id", id); }
std::optional<Account> SqliteStorage::AccountByTitleId(const std::string& id) {
  return OneAccount("title_account_id", id);
}

// Writes the whole row, so the caller has to pass a complete account: a field left empty
// overwrites what was stored.
void SqliteStorage::PutAccount(const Account& a) {
  db_.Query(std::string("INSERT OR REPLACE INTO accounts (") + kAccountColumns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {a.playerId, a.titleAccountId, OrNull(a.customId), a.secretDigest, OrNull(a.socialId), a.displayName,
             a.avatarUrl, a.countryCode});
}

std::vector<Account> SqliteStorage::AllAccounts() {
  std::vector<Account> out;
  for (const auto& r : db_.Query(std::string("SELECT ") + kAccountColumns + " FROM accounts ORDER BY player_id")) {
    out.push_back(Account{SqliteDb::Text(r[0]), SqliteDb::Text(r[1]), SqliteDb::Text(r[2]), SqliteDb::Text(r[3]),
                          SqliteDb::Text(r[4]), SqliteDb::Text(r[5]), SqliteDb::Text(r[6]), SqliteDb::Text(r[7])});
  }
  return out;
}

// The key is the digest, not the player, so one player can hold several sessions at once.
void SqliteStorage::PutSession(const std::string& tokenDigest, const std::string& playerId) {
  db_.Query("INSERT OR REPLACE INTO sessions (token_digest, player_id) VALUES (?, ?)", {tokenDigest, playerId});
}

std::optional<std::string> SqliteStorage::SessionPlayer(const std::string& tokenDigest) {
  auto rows = db_.Query("SELECT player_id FROM sessions WHERE token_digest = ?", {tokenDigest});
  if (rows.empty()) return std::nullopt;
  return SqliteDb::Text(rows.front()[0]);
}

// A player without data gives an empty map, the same as an unknown player.
std::map<std::string, std::string> SqliteStorage::Data(const std::string& playerId) {
  std::map<std::string, std::string> out;
  for (const auto& r : db_.Query("SELECT key, value FROM player_data WHERE player_id = ?", {playerId})) {
    out[SqliteDb::Text(r[0])] = SqliteDb::Text(r[1]);
  }
  return out;
}

// A key stored with empty text gives an empty string; a missing key gives nothing.
std::optional<std::string> SqliteStorage::DataValue(const std::string& playerId, const std::string& key) {
  auto rows = db_.Query("SELECT value FROM player_data WHERE player_id = ? AND key = ?", {playerId, key});
  if (rows.empty()) return std::nullopt;
  return SqliteDb::Text(rows.front()[0]);
}

void SqliteStorage::SetData(const std::string& playerId, const std::string& key,
                            const std::optional<std::string>& value) {
  if (value) {
    db_.Query("INSERT OR REPLACE INTO player_data (player_id, key, value) VALUES (?, ?, ?)", {playerId, key, *value});
  } else {
    // Removing a key that is not there changes nothing and is no error.
    db_.Query("DELETE FROM player_data WHERE player_id = ? AND key = ?", {playerId, key});
  }
}

// The first call for a player inserts 1, the next raises it to 2, and so on. The raise and the
// read are two statements, so the number is sure to be this call's own when both run inside
// `Atomically`.
int64_t SqliteStorage::NextDataVersion(const std::string& playerId) {
  db_.Query(
      "INSERT INTO data_versions (player_id, version) VALUES (?, 1) "
      "ON CONFLICT(player_id) DO UPDATE SET version = version + 1",
      {playerId});
  return SqliteDb::Int(db_.Query("SELECT version FROM data_versions WHERE player_id = ?", {playerId}).front()[0]);
}

void SqliteStorage::SetStatistic(const std::string& name, const std::string& playerId, int64_t value) {
  db_.Query("INSERT OR REPLACE INTO statistics (name, player_id, value) VALUES (?, ?, ?)", {name, playerId, value});
}

std::vector<StatisticRow> SqliteStorage::StatisticRows(const std::string& name) {
  std::vector<StatisticRow> out;
  for (const auto& r :
       db_.Query("SELECT player_id, value FROM statistics WHERE name = ? ORDER BY value DESC, player_id", {name})) {
    out.push_back({SqliteDb::Text(r[0]), SqliteDb::Int(r[1])});
  }
  return out;
}

// The primary key (day, sender, receiver) settles duplicates: a second identical send is ignored,
// changes no row and gives false.
bool SqliteStorage::AddLifeSend(int64_t day, const std::string& from, const std::string& to) {
  db_.Query("INSERT OR IGNORE INTO life_sends (day, sender, receiver) VALUES (?, ?, ?)", {day, from, to});
  return db_.Changes() > 0;
}

int SqliteStorage::LifeSendsOn(int64_t day, const std::string& from) {
  // COUNT gives one row even when nothing matches, so `front()` is valid and the result is then 0.
  return static_cast<int>(
      SqliteDb::Int(db_.Query("SELECT COUNT(*) FROM life_sends WHERE day = ? AND sender = ?", {day, from}).front()[0]));
}

// Putting an existing id renames the group and leaves its members as they are.
void SqliteStorage::PutGroup(const std::string& groupId, const std::string& name) {
  db_.Query("INSERT OR REPLACE INTO groups_ (group_id, name) VALUES (?, ?)", {groupId, name});
}

std::optional<std::string> SqliteStorage::GroupName(const std::string& groupId) {
  auto rows = db_.Query("SELECT name FROM groups_ WHERE group_id = ?", {groupId});
  if (rows.empty()) return std::nullopt;
  return SqliteDb::Text(rows.front()[0]);
}

void SqliteStorage::DeleteGroup(const std::string& groupId) {
  db_.Query("DELETE FROM group_members WHERE group_id = ?", {groupId});
  db_.Query("DELETE FROM groups_ WHERE group_id = ?", {groupId});
}

void SqliteStorage::PutMember(const std::string& groupId, const std::string& titleAccountId, const std::string& role) {
  db_.Query("INSERT OR REPLACE INTO group_members (group_id, title_account_id, role) VALUES (?, ?, ?)",
            {groupId, titleAccountId, role});
}

std::vector<GroupMember> SqliteStorage::Members(const std::string& groupId) {
  std::vector<GroupMember> out;
  // Replacing a row gives it a new rowid, so the order is that of the last write: with A, B and C
  // put in turn, a new role for A gives B, C, A.
  for (const auto& r :
       db_.Query("SELECT title_account_id, role FROM group_members WHERE group_id = ? ORDER BY rowid", {groupId})) {
    out.push_back({SqliteDb::Text(r[0]), SqliteDb::Text(r[1])});
  }
  return out;
}

std::optional<std::string> SqliteStorage::GiftCode(const std::string& code) {
  auto rows = db_.Query("SELECT record FROM gift_codes WHERE code = ?", {code});
  if (rows.empty()) return std::nullopt;
  return SqliteDb::Text(rows.front()[0]);
}

// A code already present keeps its old record.
bool SqliteStorage::AddGiftCode(const std::string& code, const std::string& record) {
  db_.Query("INSERT OR IGNORE INTO gift_codes (code, record) VALUES (?, ?)", {code, record});
  return db_.Changes() > 0;
}

std::optional<int> SqliteStorage::DeleteGiftCode(const std::string& code) {
  db_.Query("DELETE FROM gift_codes WHERE code = ?", {code});
  // Read before the next DELETE, which sets the counter anew for the markers.
  const bool had = db_.Changes() > 0;
  db_.Query("DELETE FROM gift_code_markers WHERE code = ?", {code});
  const int markers = static_cast<int>(db_.Changes());
  // Separates an unknown code (nothing) from a published one that nobody redeemed (0).
  if (!had) return std::nullopt;
  return markers;
}

std::vector<GiftCodeRow> SqliteStorage::GiftCodes() {
  std::vector<GiftCodeRow> out;
  for (const auto& r : db_.Query("SELECT code, record FROM gift_codes ORDER BY code")) {
    out.push_back({SqliteDb::Text(r[0]), SqliteDb::Text(r[1])});
  }
  return out;
}

// The key (code, player) admits one marker per player; the code itself is not looked up here.
bool SqliteStorage::AddGiftCodeMarker(const std::string& code, const std::string& playerId) {
  db_.Query("INSERT OR IGNORE INTO gift_code_markers (code, player_id) VALUES (?, ?)", {code, playerId});
  return db_.Changes() > 0;
}

}  // namespace server
