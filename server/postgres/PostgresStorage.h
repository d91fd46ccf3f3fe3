#pragma once
// The backend's storage on PostgreSQL, for `morvi-server`: several server processes, each with
// connections of its own, share one database. The schema is made and upgraded when a storage
// opens (the table "schema_version" holds the version reached; each step runs in a transaction
// of its own under a lock, so servers starting together upgrade once). Every statement is
// prepared with bound parameters. `Atomically` runs its work in one transaction in which every
// read and write first takes a transaction-level advisory lock on what it touches (a player's
// data, an account's ids, a player's sends of a day, a group, ...), held to the commit: a check and
// the write it allows see no other writer of the same things between them, as with SQLite's
// BEGIN IMMEDIATE, while writers of other players commit side by side (a deadlock between two
// fails one of them as a storage failure). Text columns compare byte-wise (collation "C"), so
// lists come out in the same order as on SQLite.
//
// One storage is one connection: use it from one thread at a time (the server keeps one per
// worker).
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "server/core/Storage.h"
#include "server/postgres/PgConnection.h"

namespace server {

class PostgresStorage : public Storage {
 public:
  // Connects (a libpq connection string or URI) and brings the schema up to date.
  explicit PostgresStorage(const std::string& conninfo);

  // The schema version this build makes.
  static int SchemaVersion();

  bool Atomically(const std::function<bool()>& work) override;

  std::optional<Account> AccountById(const std::string& playerId) override;
  std::optional<Account> AccountByCustomId(const std::string& customId) override;
  std::optional<Account> AccountBySocialId(const std::string& socialId) override;
  std::optional<Account> AccountByTitleId(const std::string& titleAccountId) override;
  void PutAccount(const Account& account) override;
  std::vector<Account> AllAccounts() override;

  void PutSession(const std::string& tokenDigest, const std::string& playerId) override;
  std::optional<std::string> SessionPlayer(const std::string& tokenDigest) override;

  std::map<std::string, std::string> Data(const std::string& playerId) override;
  std::optional<std::string> DataValue(const std::string& playerId, const std::string& key) override;
  void SetData(const std::string& playerId, const std::string& key, const std::optional<std::string>& value) override;
  int64_t NextDataVersion(const std::string& playerId) override;

  void SetStatistic(const std::string& name, const std::string& playerId, int64_t value) override;
  std::vector<StatisticRow> StatisticRows(const std::string& name) override;

  bool AddLifeSend(int64_t day, const std::string& from, const std::string& to) override;
  int LifeSendsOn(int64_t day, const std::string& from) override;

  void PutGroup(const std::string& groupId, const std::string& name) override;
  std::optional<std::string> GroupName(const std::string& groupId) override;
  void DeleteGroup(const std::string& groupId) override;
  void PutMember(const std::string& groupId, const std::string& titleAccountId, const std::string& role) override;
  std::vector<GroupMember> Members(const std::string& groupId) override;

  PgConnection& connection() { return db_; }

 private:
  PgConnection db_;
  int depth_ = 0;
  std::set<int64_t> held_;  // the advisory locks the open transaction holds
  void Guard(std::initializer_list<std::string_view> key);
  void Upgrade();
  std::optional<Account> OneAccount(const std::string& sql, const std::string& value);
};

}  // namespace server
