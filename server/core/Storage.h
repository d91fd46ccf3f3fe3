#pragma once
// Where the backend keeps what it knows. The backend's rules live in `Backend`; a storage only
// keeps and finds. Every operation may throw `StorageError`; the backend turns that into the
// request's failure. `Atomically` runs a piece of work as one transaction, so that a check and
// the write it allows (a life append, a claim that shortens a list) see no other writer between
// them.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace server {

struct StorageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Account {
  std::string playerId;        // the backend player id
  std::string titleAccountId;  // the id the groups know the player by
  std::string customId;        // the device's id, empty for a social account
  std::string secretDigest;    // digest of the device account's secret, empty for a social account
  std::string socialId;        // the social network's user id, empty for a device account
  std::string displayName;
  std::string avatarUrl;
  std::string countryCode;
};

struct StatisticRow {
  std::string playerId;
  int64_t value = 0;
};

// A published gift code: its record as the operator wrote it (JSON text).
struct GiftCodeRow {
  std::string code;
  std::string record;
};

struct GroupMember {
  std::string titleAccountId;
  std::string role;  // "members", or "invited" for an invitation not yet accepted
};

class Storage {
 public:
  virtual ~Storage() = default;

  // Commits when `work` returns true; rolls back when it returns false or throws (and rethrows).
  virtual bool Atomically(const std::function<bool()>& work) = 0;

  virtual std::optional<Account> AccountById(const std::string& playerId) = 0;
  virtual std::optional<Account> AccountByCustomId(const std::string& customId) = 0;
  virtual std::optional<Account> AccountBySocialId(const std::string& socialId) = 0;
  virtual std::optional<Account> AccountByTitleId(const std::string& titleAccountId) = 0;
  // Inserts the account or replaces the one with its player id.
  virtual void PutAccount(const Account& account) = 0;
  virtual std::vector<Account> AllAccounts() = 0;

  // Sessions by the digest of their token.
  virtual void PutSession(const std::string& tokenDigest, const std::string& playerId) = 0;
  virtual std::optional<std::string> SessionPlayer(const std::string& tokenDigest) = 0;

  virtual std::map<std::string, std::string> Data(const std::string& playerId) = 0;
  virtual std::optional<std::string> DataValue(const std::string& playerId, const std::string& key) = 0;
  // Nothing as the value removes the key.
  virtual void SetData(const std::string& playerId, const std::string& key,
                       const std::optional<std::string>& value) = 0;
  // Adds one to the player's data version and gives the new one.
  virtual int64_t NextDataVersion(const std::string& playerId) = 0;

  virtual void SetStatistic(const std::string& name, const std::string& playerId, int64_t value) = 0;
  // Every row of a statistic, highest value first, ties by player id.
  virtual std::vector<StatisticRow> StatisticRows(const std::string& name) = 0;

  // Records that `from` sent a life to `to` on `day`; false when that was already recorded.
  virtual bool AddLifeSend(int64_t day, const std::string& from, const std::string& to) = 0;
  virtual int LifeSendsOn(int64_t day, const std::string& from) = 0;

  virtual void PutGroup(const std::string& groupId, const std::string& name) = 0;
  virtual std::optional<std::string> GroupName(const std::string& groupId) = 0;
  virtual void DeleteGroup(const std::string& groupId) = 0;  // and its members
  virtual void PutMember(const std::string& groupId, const std::string& titleAccountId, const std::string& role) = 0;
  virtual std::vector<GroupMember> Members(const std::string& groupId) = 0;

  // Gift codes and the markers of the players who redeemed a shared one. A storage that does not
  // keep them yet throws (the request fails as a storage failure).
  virtual std::optional<std::string> GiftCode(const std::string& code);
  // False when the code is already published (nothing is written then).
  virtual bool AddGiftCode(const std::string& code, const std::string& record);
  // Removes the code and all its markers; the number of markers removed, or nothing when the code
  // was not published.
  virtual std::optional<int> DeleteGiftCode(const std::string& code);
  virtual std::vector<GiftCodeRow> GiftCodes();  // by code
  // False when the player already holds the code's marker.
  virtual bool AddGiftCodeMarker(const std::string& code, const std::string& playerId);
};

}  // namespace server
