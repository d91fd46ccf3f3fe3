#pragma once
// The backend's storage in one SQLite file (the embedded backend's "backend.db"). Transactions
// take the write lock at their start (BEGIN IMMEDIATE), so two processes on one file never
// interleave a check and its write.
#include <memory>
#include <string>

#include "server/core/Sqlite.h"
#include "server/core/Storage.h"

namespace server {

class SqliteStorage : public Storage {
 public:
  // Opens or creates the file (":memory:" for a store that lives with the object).
  explicit SqliteStorage(const std::string& file);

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

  std::optional<std::string> GiftCode(const std::string& code) override;
  bool AddGiftCode(const std::string& code, const std::string& record) override;
  std::optional<int> DeleteGiftCode(const std::string& code) override;
  std::vector<GiftCodeRow> GiftCodes() override;
  bool AddGiftCodeMarker(const std::string& code, const std::string& playerId) override;

 private:
  SqliteDb db_;
  int depth_ = 0;
  std::optional<Account> OneAccount(const std::string& column, const std::string& value);
};

}  // namespace server
