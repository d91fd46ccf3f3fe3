/*
 * Runs SQL over one libpq connection, reopening it when it is found broken before a statement.
 * Exec sends plain text; Query looks up or prepares a numbered statement, binds the values and
 * copies the rows out. The transaction flag is set by the caller, not by Exec, and decides whether
 * a broken connection may be replaced. A failed statement throws after its SQLSTATE is stored for
 * LastState, and is not retried here.
 */
#include "server/postgres/PgConnection.h"

#include <libpq-fe.h>

#include <memory>

namespace server {

namespace {
std::string Trimmed(const char* message) {
  std::string s = message ? message : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

struct ResultFree {
  void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultFree>;
}  // namespace

PgConnection::PgConnection(std::string conninfo) : conninfo_(std::move(conninfo)) { Connect(); }

PgConnection::~PgConnection() {
  if (conn_) PQfinish(conn_);
}

void PgConnection::Connect() {
  if (conn_) PQfinish(conn_);
  // Prepared statements live in the server session, so the new one has none; `numbers_` stays, and
  // each text keeps its number.
  prepared_.clear();
  inTransaction_ = false;
  conn_ = PQconnectdb(conninfo_.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    std::string why = Trimmed(PQerrorMessage(conn_));
    // libpq returns an object even on failure. The message is copied first since it is freed with
    // the connection, and a throwing constructor runs no destructor.
    PQfinish(conn_);
    conn_ = nullptr;
    throw StorageError("the database does not open: " + why);
  }
  // Notices (a table that exists already) are not errors; keep them off the log.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
}

void PgConnection::EnsureOpen() {
  if (conn_ && PQstatus(conn_) == CONNECTION_OK) return;
  // Inside a transaction the work so far is gone with the connection: the caller must fail.
  if (inTransaction_) throw StorageError("the database connection broke during a transaction");
  Connect();
}

// NULL and empty text read as 0; 9223372036854775808 is past int64_t and throws StorageError.
int64_t PgConnection::Number(const std::optional<std::string>& v) {
  if (!v || v->empty()) return 0;
  try {
    return std::stoll(*v);
  } catch (const std::exception&) {
    throw StorageError("not a number: " + *v);
  }
}

void PgConnection::Exec(const std::string& sql) {
  EnsureOpen();
  ResultPtr r(PQexec(conn_, sql.c_str()));
  const auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    lastState_ = state ? state : "";
    throw StorageError(Trimmed(PQerrorMessage(conn_)));
  }
  lastState_.clear();
}

int PgConnection::StatementFor(const std::string& sql) {
  auto [it, added] = numbers_.try_emplace(sql, static_cast<int>(numbers_.size()));
  const int number = it->second;
  // The first text becomes s0, the next s1. A failed prepare leaves the number out of `prepared_`,
  // so the next call prepares again.
  if (!prepared_.count(number)) {
    const std::string name = "s" + std::to_string(number);
    ResultPtr r(PQprepare(conn_, name.c_str(), sql.c_str(), 0, nullptr));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) {
      const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
      lastState_ = state ? state : "";
      throw StorageError(Trimmed(PQerrorMessage(conn_)));
    }
    prepared_.insert(number);
  }
  return number;
}

PgResult PgConnection::Query(const std::string& sql, const std::vector<PgParam>& params) {
  EnsureOpen();
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const auto& p : params) {
    // A text parameter ends at its first NUL byte: refuse it rather than store a cut value.
    if (p && p->find('\0') != std::string::npos) throw StorageError("a text holds a NUL character");
    // The pointers refer into `params`, which outlives the call; a null pointer binds SQL NULL.
    values.push_back(p ? p->c_str() : nullptr);
  }
  const int number = StatementFor(sql);
  const std::string name = "s" + std::to_string(number);
  ResultPtr r(PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
  const auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
    lastState_ = state ? state : "";
    std::string why = Trimmed(PQresultErrorMessage(r.get()));
    if (why.empty()) why = Trimmed(PQerrorMessage(conn_));
    throw StorageError(why);
  }
  lastState_.clear();
  PgResult out;
  const int rows = PQntuples(r.get()), cols = PQnfields(r.get());
  out.rows.reserve(rows);
  for (int i = 0; i < rows; ++i) {
    PgRow row;
    row.reserve(cols);
    for (int c = 0; c < cols; ++c) {
      // PQgetvalue gives an empty string for NULL too, so this test keeps the two apart.
      if (PQgetisnull(r.get(), i, c)) {
        row.push_back(std::nullopt);
      } else {
        row.emplace_back(std::string(PQgetvalue(r.get(), i, c), PQgetlength(r.get(), i, c)));
      }
    }
    out.rows.push_back(std::move(row));
  }
  const char* tuples = PQcmdTuples(r.get());
  // PQcmdTuples yields text: "3" becomes 3, and "" from a command without a count becomes 0. A
  // SELECT reports its row count.
  out.affected = tuples && *tuples ? std::stoll(tuples) : 0;
  return out;
}

}  // namespace server
