/*
 * Keeps accounts, sessions, player data, statistics, life sends and groups in PostgreSQL tables
 * over one connection. Opening a storage first runs the missing schema steps, so the other methods
 * can count on their tables. Atomically opens a transaction, and inside it Guard takes the
 * advisory locks that reads and writes of the same thing share; outside a transaction Guard does
 * nothing. depth_ and held_ describe the open transaction and are reset when it ends.
 */
#include "server/postgres/PostgresStorage.h"

namespace server {

namespace {
// The advisory lock of the schema upgrade.
constexpr int64_t kSchemaLock = 7316001;

// A hash of the key's parts that every server process computes alike (FNV-1a, 64 bits).
int64_t LockKey(std::initializer_list<std::string_view> parts) {
  uint64_t h = 1469598103934665603ull;
  for (std::string_view part : parts) {
    for (unsigned char c : part) h = (h ^ c) * 1099511628211ull;
    // Closes each part, so that {"ab", "c"} and {"a", "bc"} feed different bytes into the hash and
    // do not collapse into one key.
    h = (h ^ 0x1f) * 1099511628211ull;
  }
  return static_cast<int64_t>(h);
}

// The schema, step by step: step N brings version N-1 to N. Append new steps; never edit one
// that has shipped.
const char* const kSteps[] = {
    R"(
CREATE TABLE accounts (
  player_id TEXT COLLATE "C" PRIMARY KEY,
  title_account_id TEXT COLLATE "C" NOT NULL UNIQUE,
  custom_id TEXT COLLATE "C" UNIQUE,
  secret_digest TEXT NOT NULL DEFAULT '',
  social_id TEXT COLLATE "C" UNIQUE,
  display_name TEXT NOT NULL DEFAULT '',
  avatar_url TEXT NOT NULL DEFAULT '',
  country_code TEXT NOT NULL DEFAULT '');
CREATE TABLE sessions (token_digest TEXT COLLATE "C" PRIMARY KEY, player_id TEXT COLLATE "C" NOT NULL);
CREATE TABLE player_data (
  player_id TEXT COLLATE "C" NOT NULL, key TEXT COLLATE "C" NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY (player_id, key));
CREATE TABLE data_versions (player_id TEXT COLLATE "C" PRIMARY KEY, version BIGINT NOT NULL);
CREATE TABLE statistics (
  name TEXT COLLATE "C" NOT NULL, player_id TEXT COLLATE "C" NOT NULL, value BIGINT NOT NULL,
  PRIMARY KEY (name, player_id));
CREATE INDEX statistics_rank ON statistics (name, value DESC, player_id);
CREATE TABLE life_sends (
  day BIGINT NOT NULL, sender TEXT COLLATE "C" NOT NULL, receiver TEXT COLLATE "C" NOT NULL,
  PRIMARY KEY (day, sender, receiver));
CREATE TABLE groups_ (group_id TEXT COLLATE "C" PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE group_members (
  group_id TEXT COLLATE "C" NOT NULL, title_account_id TEXT COLLATE "C" NOT NULL, role TEXT NOT NULL,
  seq BIGSERIAL NOT NULL, PRIMARY KEY (group_id, title_account_id));
)",
};

// The order matters: ToAccount reads the columns by position and PutAccount binds $1 to $8 in the
// same order, so a new column must be added to both in step.
constexpr const char* kAccountColumns =
    "player_id, title_account_id, custom_id, secret_digest, social_id, display_name, avatar_url, country_code";

// Turns an absent id into NULL. custom_id and social_id are UNIQUE, which lets many NULLs stand
// side by side, while a second empty string would be refused as a duplicate.
PgParam OrNull(const std::string& s) {
  if (s.empty()) return std::nullopt;
  return s;
}

Account ToAccount(const PgRow& r) {
  using T = PgConnection;
  return Account{T::Text(r[0]), T::Text(r[1]), T::Text(r[2]), T::Text(r[3]),
                 T::Text(r[4]), T::Text(r[5]), T::Text(r[6]), T::Text(r[7])};
}
}  // namespace

int PostgresStorage::SchemaVersion() { return static_cast<int>(std::size(kSteps)); }

PostgresStorage::PostgresStorage(const std::string& conninfo) : db_(conninfo) { Upgrade(); }

// Runs the outstanding steps and their version numbers in one transaction, so a failing step
// leaves the database at the version it had. On a new database version is 0, kSteps[0] runs and 1
// is stored.
void PostgresStorage::Upgrade() {
  Atomically([&] {
    // Taken before the version is read, so a second server starting at the same time waits here
    // and then reads the version the first one committed.
    db_.Query("SELECT pg_advisory_xact_lock($1)", {PgConnection::Int(kSchemaLock)});
    db_.Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    auto rows = db_.Query("SELECT version FROM schema_version").rows;
    int version = rows.empty() ? 0 : static_cast<int>(PgConnection::Number(rows.front()[0]));
    if (version > SchemaVersion()) {
      throw StorageError("the database's schema (version " + std::to_string(version) +
                         ") is newer than this server's (" + std::to_string(SchemaVersion()) + ")");
    }
    if (rows.empty()) db_.Query("INSERT INTO schema_version (version) VALUES (0)");
    for (; version < SchemaVersion(); ++version) {
      db_.Exec(kSteps[version]);
      db_.Query("UPDATE schema_version SET version = $1", {PgConnection::Int(version + 1)});
    }
    return true;
  });
}

// Returns true once the work is committed and false when the work asked for a rollback by
// returning false; failures come out as exceptions. A nested call only passes its work's result
// on: a false there undoes nothing by itself.
bool PostgresStorage::Atomically(const std::function<bool()>& work) {
  if (depth_ > 0) return work();  // nested: part of the outer transaction
  db_.Exec("BEGIN");
  db_.SetInTransaction(true);
  ++depth_;
  held_.clear();
  auto rollback = [&] {
    --depth_;
    held_.clear();
    try {
      db_.Exec("ROLLBACK");
    } catch (const StorageError&) {
      // The connection broke: the server dropped the transaction with it.
    }
    db_.SetInTransaction(false);
  };
  bool commit = false;
  try {
    commit = work();
  } catch (...) {
    rollback();
    throw;
  }
  if (!commit) {
    rollback();
    return false;
  }
  // Cleared before COMMIT is sent, so a throw below leaves no stale depth that would make the next
  // Atomically run as nested, without a BEGIN.
  --depth_;
  held_.clear();
  try {
    db_.Exec("COMMIT");
  } catch (...) {
    db_.SetInTransaction(false);
    throw;
  }
  db_.SetInTransaction(false);
  return true;
}

// Waits until no other transaction holds the lock for this key, then keeps it to the end of the
// transaction. It binds only code that asks for the same key, so readers and writers must spell it
// alike. Different keys with equal hashes merely wait for each other.
void PostgresStorage::Guard(std::initializer_list<std::string_view> key) {
  if (depth_ == 0) return;  // a single statement outside a transaction is atomic by itself
  const int64_t lock = LockKey(key);
  if (!held_.insert(lock).second) return;
  db_.Query("SELECT pg_advisory_xact_lock($1)", {PgConnection::Int(lock)});
}

// The SQL must select kAccountColumns and take one parameter. The callers filter on a primary key
// or a UNIQUE column, so at most one row comes back.
std::optional<Account> PostgresStorage::OneAccount(const std::string& sql, const std::string& value) {
  auto rows = db_.Query(sql, {value}).rows;
  if (rows.empty()) return std::nullopt;
  return ToAccount(rows.front());
}

std::optional<Account> PostgresStorage::AccountById(const std::string& id) {
  // The lock covers the id even when no row exists yet, so inside Atomically a caller can find an
  // id free and then put the account before another guarded writer does.
  Guard({"account", id});
  return OneAccount(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE player_id = $1", id);
}
std::optional<Account> PostgresStorage::AccountByCustomId(const std::string& id) {
  Guard({"custom", id});
  return OneAccount(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE custom_id = $1", id);
}
std::optional<Account> PostgresStorage::AccountBySocialId(const std::string& id) {
  Guard({"social", id});
  return OneAccount(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE social_id = $1", id);
}
std::optional<Account> PostgresStorage::AccountByTitleId(const std::string& id) {
  return OneAccount(std::string("SELECT ") + kAccountColumns + " FROM accounts WHERE title_account_id = $1", id);
}

// Only a clash on player_id turns into an update. A custom, social or title id that already
// belongs to another player breaks its UNIQUE constraint and fails the statement.
void PostgresStorage::PutAccount(const Account& a) {
  Guard({"account", a.playerId});
  if (!a.customId.empty()) Guard({"custom", a.customId});
  if (!a.socialId.empty()) Guard({"social", a.socialId});
  db_.Query(std::string("INSERT INTO accounts (") + kAccountColumns +
                ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (player_id) DO UPDATE SET "
                "title_account_id = EXCLUDED.title_account_id, custom_id = EXCLUDED.custom_id, "
                "secret_digest = EXCLUDED.secret_digest, social_id = EXCLUDED.social_id, "
                "display_name = EXCLUDED.display_name, avatar_url = EXCLUDED.avatar_url, "
                "country_code = EXCLUDED.country_code",
            {a.playerId, a.titleAccountId, OrNull(a.customId), a.secretDigest, OrNull(a.socialId), a.displayName,
             a.avatarUrl, a.countryCode});
}

std::vector<Account> PostgresStorage::AllAccounts() {
  std::vector<Account> out;
  for (const auto& r : db_.Query(std::string("SELECT ") + kAccountColumns + " FROM accounts ORDER BY player_id").rows) {
    out.push_back(ToAccount(r));
  }
  return out;
}

void PostgresStorage::PutSession(const std::string& tokenDigest, const std::string& playerId) {
  db_.Query(
      "INSERT INTO sessions (token_digest, player_id) VALUES ($1, $2) "
      "ON CONFLICT (token_digest) DO UPDATE SET player_id = EXCLUDED.player_id",
      {tokenDigest, playerId});
}

std::optional<std::string> PostgresStorage::SessionPlayer(const std::string& tokenDigest) {
  auto rows = db_.Query("SELECT player_id FROM sessions WHERE token_digest = $1", {tokenDigest}).rows;
  if (rows.empty()) return std::nullopt;
  return PgConnection::Text(rows.front()[0]);
}

std::map<std::string, std::string> PostgresStorage::Data(const std::string& playerId) {
  // The lock is per player, not per key: DataValue, SetData and NextDataVersion use the same one,
  // so transactions touching one player's data run one after another.
  Guard({"data", playerId});
  std::map<std::string, std::string> out;
  for (const auto& r : db_.Query("SELECT key, value FROM player_data WHERE player_id = $1", {playerId}).rows) {
    out[PgConnection::Text(r[0])] = PgConnection::Text(r[1]);
  }
  return out;
}

std::optional<std::string> PostgresStorage::DataValue(const std::string& playerId, const std::string& key) {
  Guard({"data", playerId});
  auto rows = db_.Query("SELECT value FROM player_data WHERE player_id = $1 AND key = $2", {playerId, key}).rows;
  if (rows.empty()) return std::nullopt;
  return PgConnection::Text(rows.front()[0]);
}

// No value deletes the key, and deleting a missing key does nothing. An empty string is stored
// like other values, and DataValue then returns it instead of nullopt.
void PostgresStorage::SetData(const std::string& playerId, const std::string& key,
                              const std::optional<std::string>& value) {
  Guard({"data", playerId});
  if (value) {
    db_.Query(
        "INSERT INTO player_data (player_id, key, value) VALUES ($1, $2, $3) "
        "ON CONFLICT (player_id, key) DO UPDATE SET value = EXCLUDED.value",
        {playerId, key, *value});
  } else {
    db_.Query("DELETE FROM player_data WHERE player_id = $1 AND key = $2", {playerId, key});
  }
}

int64_t PostgresStorage::NextDataVersion(const std::string& playerId) {
  Guard({"data", playerId});
  // The first call inserts and returns 1; the next one meets that row and returns 1 + 1 = 2. Both
  // paths return a row, so front() below has one to read.
  auto rows = db_.Query(
                     "INSERT INTO data_versions (player_id, version) VALUES ($1, 1) "
                     "ON CONFLICT (player_id) DO UPDATE SET version = data_versions.version + 1 RETURNING version",
                     {playerId})
                  .rows;
  return PgConnection::Number(rows.front()[0]);
}

void PostgresStorage::SetStatistic(const std::string& name, const std::string& playerId, int64_t value) {
  Guard({"statistic", name, playerId});
  db_.Query(
      "INSERT INTO statistics (name, player_id, value) VALUES ($1, $2, $3) "
      "ON CONFLICT (name, player_id) DO UPDATE SET value = EXCLUDED.value",
      {name, playerId, PgConnection::Int(value)});
}

// Highest value first, equal values by player id: a=50, b=50, c=70 comes out as c, a, b. The
// statistics_rank index has this same order.
std::vector<StatisticRow> PostgresStorage::StatisticRows(const std::string& name) {
  std::vector<StatisticRow> out;
  for (const auto& r :
       db_.Query("SELECT player_id, value FROM statistics WHERE name = $1 ORDER BY value DESC, player_id", {name})
           .rows) {
    out.push_back({PgConnection::Text(r[0]), PgConnection::Number(r[1])});
  }
  return out;
}

bool PostgresStorage::AddLifeSend(int64_t day, const std::string& from, const std::string& to) {
  // The same key as in LifeSendsOn: inside Atomically, a caller that counts first and then adds
  // cannot be overtaken by another send of the same player and day.
  Guard({"sends", from, std::to_string(day)});
  // A repeat of the same day, sender and receiver inserts nothing, affects 0 rows and returns
  // false.
  return db_.Query("INSERT INTO life_sends (day, sender, receiver) VALUES ($1, $2, $3) ON CONFLICT DO NOTHING",
                   {PgConnection::Int(day), from, to})
             .affected > 0;
}

int PostgresStorage::LifeSendsOn(int64_t day, const std::string& from) {
  Guard({"sends", from, std::to_string(day)});
  auto rows =
      db_.Query("SELECT COUNT(*) FROM life_sends WHERE day = $1 AND sender = $2", {PgConnection::Int(day), from}).rows;
  return static_cast<int>(PgConnection::Number(rows.front()[0]));
}

void PostgresStorage::PutGroup(const std::string& groupId, const std::string& name) {
  Guard({"group", groupId});
  db_.Query(
      "INSERT INTO groups_ (group_id, name) VALUES ($1, $2) ON CONFLICT (group_id) DO UPDATE SET name = EXCLUDED.name",
      {groupId, name});
}

std::optional<std::string> PostgresStorage::GroupName(const std::string& groupId) {
  Guard({"group", groupId});
  auto rows = db_.Query("SELECT name FROM groups_ WHERE group_id = $1", {groupId}).rows;
  if (rows.empty()) return std::nullopt;
  return PgConnection::Text(rows.front()[0]);
}

void PostgresStorage::DeleteGroup(const std::string& groupId) {
  Guard({"group", groupId});
  // The schema has no foreign key between the two tables, so the members must be deleted here, or
  // they would reappear if the group id were used again.
  db_.Query("DELETE FROM group_members WHERE group_id = $1", {groupId});
  db_.Query("DELETE FROM groups_ WHERE group_id = $1", {groupId});
}

// On a conflict EXCLUDED.seq carries the fresh number drawn for the row that could not be
// inserted. With members at 1 and 2, writing the first again moves it to 3, so Members lists it
// last.
void PostgresStorage::PutMember(const std::string& groupId, const std::string& titleAccountId,
                                const std::string& role) {
  Guard({"group", groupId});
  // A member written again goes to the end of the list, as a replaced row does on SQLite.
  db_.Query(
      "INSERT INTO group_members (group_id, title_account_id, role) VALUES ($1, $2, $3) "
      "ON CONFLICT (group_id, title_account_id) DO UPDATE SET role = EXCLUDED.role, seq = EXCLUDED.seq",
      {groupId, titleAccountId, role});
}

std::vector<GroupMember> PostgresStorage::Members(const std::string& groupId) {
  Guard({"group", groupId});
  std::vector<GroupMember> out;
  for (const auto& r :
       db_.Query("SELECT title_account_id, role FROM group_members WHERE group_id = $1 ORDER BY seq", {groupId}).rows) {
    out.push_back({PgConnection::Text(r[0]), PgConnection::Text(r[1])});
  }
  return out;
}

}  // namespace server
