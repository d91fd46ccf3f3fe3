/*
 * Wraps one SQLite connection so that callers deal in plain rows and exceptions instead of handles
 * and result codes. `Query` takes its statement from a cache keyed by the SQL text, binds the
 * values, steps through the result and copies every row out before it returns. `Changes` reads a
 * counter of the connection, so it has to be called before the next write replaces it.
 */
#include "server/core/Sqlite.h"

#include <sqlite3.h>

#include "server/core/Storage.h"

namespace server {

SqliteDb::SqliteDb(const std::string& file, int busyMs) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    // A failed open usually still leaves a handle, which holds the message and must be closed; the
    // text is copied first. The destructor does not run when a constructor throws, so the closing
    // happens here.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageError("cannot open " + file + ": " + msg);
  }
  sqlite3_busy_timeout(db_, busyMs);
}

SqliteDb::~SqliteDb() {
  // SQLite refuses to close a connection that still has prepared statements, so they go first.
  for (auto& [sql, st] : statements_) sqlite3_finalize(st);
  sqlite3_close(db_);
}

void SqliteDb::Exec(const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
    // SQLite allocated the message, so it is copied and then given back with `sqlite3_free` before
    // the throw.
    std::string msg = err ? err : "error";
    sqlite3_free(err);
    throw StorageError(msg);
  }
}

sqlite3_stmt* SqliteDb::Prepared(const std::string& sql) {
  if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
  sqlite3_stmt* st = nullptr;
  // One text compiles to one statement; anything after the first is ignored, so scripts go through
  // `Exec`.
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) throw StorageError(sqlite3_errmsg(db_));
  statements_.emplace(sql, st);
  return st;
}

std::vector<SqlRow> SqliteDb::Query(const std::string& sql, const std::vector<SqlValue>& params) {
  sqlite3_stmt* st = Prepared(sql);
  // Runs on every way out, exceptions included, so the cached statement holds no lock and no old
  // values at its next use.
  struct Reset {
    sqlite3_stmt* st;
    ~Reset() {
      sqlite3_reset(st);
      sqlite3_clear_bindings(st);
    }
  } reset{st};
  for (size_t i = 0; i < params.size(); ++i) {
    // SQL parameters count from 1, the vector from 0.
    const int at = static_cast<int>(i) + 1;
    int rc = SQLITE_OK;
    if (auto* s = std::get_if<std::string>(&params[i])) {
      rc = sqlite3_bind_text(st, at, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    } else if (auto* n = std::get_if<int64_t>(&params[i])) {
      rc = sqlite3_bind_int64(st, at, *n);
    } else {
      rc = sqlite3_bind_null(st, at);
    }
    if (rc != SQLITE_OK) throw StorageError(sqlite3_errmsg(db_));
  }
  std::vector<SqlRow> rows;
  for (;;) {
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) throw StorageError(sqlite3_errmsg(db_));
    SqlRow row;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_NULL:
          row.emplace_back(nullptr);
          break;
        case SQLITE_INTEGER:
          row.emplace_back(static_cast<int64_t>(sqlite3_column_int64(st, c)));
          break;
        default: {
          // The text is fetched before its byte count, since the fetch may convert the value; the
          // count keeps embedded zero bytes. Reals and blobs come back as strings this way too.
          const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          row.emplace_back(std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, c))));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

int64_t SqliteDb::Changes() const { return sqlite3_changes(db_); }

std::string SqliteDb::Text(const SqlValue& v) {
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  // Numbers become decimal text and null becomes an empty string.
  if (auto* n = std::get_if<int64_t>(&v)) return std::to_string(*n);
  return {};
}

int64_t SqliteDb::Int(const SqlValue& v) {
  if (auto* n = std::get_if<int64_t>(&v)) return *n;
  // Throws a standard library exception, not `StorageError`, when the text is no number; null
  // gives 0.
  if (auto* s = std::get_if<std::string>(&v)) return std::stoll(*s);
  return 0;
}

}  // namespace server
