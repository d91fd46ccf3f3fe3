#pragma once
// A thin owner of an SQLite connection and its prepared statements. Values reach SQL only as
// bound parameters; a statement is prepared once and reset after each use. Errors throw
// `StorageError` with SQLite's message.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;
using SqlRow = std::vector<SqlValue>;

class SqliteDb {
 public:
  // Opens (or creates) the file and waits up to `busyMs` for another connection's lock.
  explicit SqliteDb(const std::string& file, int busyMs = 5000);
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Runs statements without parameters (the schema).
  void Exec(const std::string& sql);
  // Runs one statement with bound parameters and gives its rows.
  std::vector<SqlRow> Query(const std::string& sql, const std::vector<SqlValue>& params = {});
  int64_t Changes() const;

  static std::string Text(const SqlValue& v);
  static int64_t Int(const SqlValue& v);

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
  sqlite3_stmt* Prepared(const std::string& sql);
};

}  // namespace server
