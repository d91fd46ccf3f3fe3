#pragma once
// One connection to PostgreSQL and its prepared statements. Values reach SQL only as bound
// parameters of statements prepared once per connection; nothing is ever pasted into SQL text.
// A connection that broke (the server restarted, the network dropped) is opened again before
// the next statement outside a transaction, and its statements are prepared anew. Errors throw
// `StorageError` with the server's message; the connection text is never part of one, since it
// may hold a password.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/core/Storage.h"

struct pg_conn;

namespace server {

// A parameter: text, a number, or SQL NULL.
using PgParam = std::optional<std::string>;
using PgRow = std::vector<std::optional<std::string>>;

struct PgResult {
  std::vector<PgRow> rows;
  int64_t affected = 0;  // rows an INSERT, UPDATE or DELETE touched
};

class PgConnection {
 public:
  // Opens the connection (a libpq connection string or URI); throws when it does not open.
  explicit PgConnection(std::string conninfo);
  ~PgConnection();
  PgConnection(const PgConnection&) = delete;
  PgConnection& operator=(const PgConnection&) = delete;

  // Runs plain statements without parameters (transaction control, the schema).
  void Exec(const std::string& sql);
  // Runs one statement with bound parameters ($1, $2, ...), prepared on first use.
  PgResult Query(const std::string& sql, const std::vector<PgParam>& params = {});

  bool InTransaction() const { return inTransaction_; }
  void SetInTransaction(bool on) { inTransaction_ = on; }
  // The SQLSTATE of the last error ("" when none), e.g. "40001" for a serialisation failure.
  const std::string& LastState() const { return lastState_; }

  static PgParam Int(int64_t v) { return std::to_string(v); }
  static std::string Text(const std::optional<std::string>& v) { return v.value_or(""); }
  static int64_t Number(const std::optional<std::string>& v);

 private:
  std::string conninfo_;
  pg_conn* conn_ = nullptr;
  std::unordered_map<std::string, int> numbers_;  // statement text -> its number
  std::set<int> prepared_;                        // numbers prepared on the open connection
  bool inTransaction_ = false;
  std::string lastState_;

  void Connect();
  void EnsureOpen();
  int StatementFor(const std::string& sql);
};

}  // namespace server
