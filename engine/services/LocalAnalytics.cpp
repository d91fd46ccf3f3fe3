/*
 * Keeps analytics reports in memory and then in an SQLite file. LogEvent and SetUserProperty wrap
 * their arguments in a Report and pass it to Admit, which asks the fault table what becomes of it;
 * the report then reaches Record at once or, when delayed, through a ServicePump callback.
 * Initialize has to succeed first, as both calls return false until then. Record opens the
 * database on first use, and when that fails the in-memory list still grows. The Read functions
 * are static and open a read-only connection of their own, so they need only a path.
 */
#include "engine/services/LocalAnalytics.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/services/pump/ServicePump.h"

namespace engine::services {
namespace {

std::string UtcNowText() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  // Only the part below a second is kept, since the tm fields carry the rest: 1700000000123 ms
  // gives 123, printed as ".123Z".
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t t = system_clock::to_time_t(now);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[40];
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets. The zero-padded fields make the
  // texts sort in time order.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, int(ms));
  return text;
}

std::string ParamsJson(const AnalyticsParams& params) {
  // Starting from an object rather than a null value makes empty parameters come out as "{}". The
  // ordered type keeps insertion order instead of sorting the keys.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& [k, v] : params) j[k] = v;
  return j.dump();
}

// Run at each opening for writing, so every statement has IF NOT EXISTS and leaves an existing
// file's rows alone. The triggers cover events only; user_properties must stay updatable for the
// upsert in Record.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS events(seq INTEGER PRIMARY KEY AUTOINCREMENT, time TEXT NOT NULL, "
    "name TEXT NOT NULL, params TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS user_properties(key TEXT PRIMARY KEY, value TEXT NOT NULL, time TEXT NOT NULL);"
    // The events are a journal: rows are only ever added.
    "CREATE TRIGGER IF NOT EXISTS events_append_only_u BEFORE UPDATE ON events "
    "BEGIN SELECT RAISE(ABORT, 'the events table is append-only'); END;"
    "CREATE TRIGGER IF NOT EXISTS events_append_only_d BEFORE DELETE ON events "
    "BEGIN SELECT RAISE(ABORT, 'the events table is append-only'); END;";

sqlite3* OpenReadOnly(const std::string& file) {
  std::error_code ec;
  // The error_code overload keeps a file system error from throwing; it reads as a missing file.
  if (!std::filesystem::exists(file, ec)) return nullptr;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, and it still has to be closed.
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 1000);
  return db;
}

}  // namespace

// Callbacks still queued in the pump hold their own copy of the shared flag, so they can read it
// after this object is gone and skip Record.
LocalAnalytics::~LocalAnalytics() {
  *alive_ = false;
  if (db_) sqlite3_close(db_);
}

bool LocalAnalytics::Initialize() {
  const Fault f = faults_.For("Initialize");
  if (f.outcome == FaultOutcome::Fail) throw ServiceError("analytics: Initialize refused");
  // A Delay counts as Ok here: initialisation takes effect at once and the frame count is not
  // used. The remaining outcomes leave initialized_ as it was.
  if (f.outcome != FaultOutcome::Ok && f.outcome != FaultOutcome::Delay) {
    Log::Debug("analytics: initialisation dropped");
    return false;
  }
  initialized_ = true;
  return true;
}

// Clears the whole table first, so faults set for single calls are lost as well, whichever value
// is passed.
void LocalAnalytics::SetFailing(bool failing) {
  faults_.Clear();
  if (failing) faults_.Set("*", {FaultOutcome::Fail, 0});
}

// Decides a report's fate before anything is stored: Fail throws, so the caller records nothing,
// and Delay queues a copy of the report that calls Record itself after f.frames frames.
bool LocalAnalytics::Admit(const std::string& call, const Report& report) {
  const Fault f = faults_.For(call);
  switch (f.outcome) {
    case FaultOutcome::Ok:
      return true;
    case FaultOutcome::Fail:
      throw ServiceError("analytics: " + call + " " + report.name + " refused");
    case FaultOutcome::Delay:
      ServicePump::Post(
          [this, alive = alive_, report] {
            if (*alive) Record(report);
          },
          f.frames);
      return true;
    default:
      Log::Debug("analytics: {} {} dropped", call, report.name);
      return false;
  }
}

bool LocalAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (!initialized_) return false;
  const Report report{Report::Event, name, params};
  if (!Admit("LogEvent", report)) return false;
  // Admit returns true for Delay as well as Ok. Recording only on Ok keeps a delayed report from
  // being stored now and again by its callback.
  if (faults_.For("LogEvent").outcome == FaultOutcome::Ok) Record(report);
  return true;
}

bool LocalAnalytics::SetUserProperty(const std::string& key, const std::string& value) {
  if (!initialized_) return false;
  // The key is both the report's name and the first half of its single pair; Record takes the
  // value from that pair.
  const Report report{Report::UserProperty, key, {{key, value}}};
  if (!Admit("SetUserProperty", report)) return false;
  if (faults_.For("SetUserProperty").outcome == FaultOutcome::Ok) Record(report);
  return true;
}

void LocalAnalytics::Record(const Report& report) {
  // Stored in memory before the file is tried, so reports() is complete even when the database
  // cannot be used.
  reports_.push_back(report);
  // The level is checked first so that the text is not built when it would not be logged.
  if (Log::Level() <= LogLevel::Debug) {
    std::string text;
    for (const auto& [k, v] : report.params) text += fmt::format(" {}={}", k, v);
    Log::Debug("analytics: {} {}{}", report.kind == Report::Event ? "event" : "property", report.name, text);
  }
  if (!Open()) return;
  sqlite3_stmt* st = nullptr;
  const bool event = report.kind == Report::Event;
  // Numbered placeholders let both statements share the binds below: ?1 is the time, ?2 the event
  // name or property key, ?3 the parameters or value. A key already present has its value and time
  // replaced, so it keeps one row.
  const char* sql = event ? "INSERT INTO events(time, name, params) VALUES(?1, ?2, ?3)"
                          : "INSERT INTO user_properties(key, value, time) VALUES(?2, ?3, ?1) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value, time = excluded.time";
  if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
    Log::Warn("analytics: the file {} does not take reports: {}", File(), sqlite3_errmsg(db_));
    return;
  }
  const std::string time = UtcNowText();
  const std::string second = report.name;
  const std::string third = event ? ParamsJson(report.params) : report.params.front().second;
  sqlite3_bind_text(st, 1, time.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 2, second.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(st, 3, third.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(st) != SQLITE_DONE) Log::Warn("analytics: {} was not written: {}", report.name, sqlite3_errmsg(db_));
  sqlite3_finalize(st);
}

// Returns true with db_ ready for writing. A failure is remembered in openFailed_, so later
// reports neither retry nor repeat the warning until SetFile clears it.
bool LocalAnalytics::Open() {
  if (db_) return true;
  if (openFailed_) return false;
  const std::string file = File();
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    Log::Warn("analytics: the file {} does not open: {}; reports stay in memory", file, sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
    openFailed_ = true;
    return false;
  }
  sqlite3_busy_timeout(db_, 1000);
  // WAL lets the Read functions read while this connection stays open for writing. The result is
  // not checked, because reports can be written in another journal mode too.
  sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
  char* err = nullptr;
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Warn("analytics: the file {} has no report tables: {}; reports stay in memory", file, err ? err : "");
    sqlite3_free(err);
    sqlite3_close(db_);
    db_ = nullptr;
    openFailed_ = true;
    return false;
  }
  return true;
}

// Takes effect at the next Record, which opens the new path. An empty path selects the default
// file again.
void LocalAnalytics::SetFile(const std::string& path) {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  openFailed_ = false;
  file_ = path;
}

std::string LocalAnalytics::File() const {
  return file_.empty() ? (std::filesystem::path(Device::DataFolder()) / "analytics.db").string() : file_;
}

std::optional<std::vector<LocalAnalytics::EventRow>> LocalAnalytics::ReadEvents(const std::string& file,
                                                                                const std::string& name) {
  sqlite3* db = OpenReadOnly(file);
  if (!db) return std::nullopt;
  sqlite3_stmt* st = nullptr;
  const char* sql = name.empty() ? "SELECT seq, time, name, params FROM events ORDER BY seq"
                                 : "SELECT seq, time, name, params FROM events WHERE name = ?1 ORDER BY seq";
  // Stays empty if the query cannot be prepared, for instance because the table is absent. A
  // readable table without matching rows gives an empty vector instead.
  std::optional<std::vector<EventRow>> out;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
    if (!name.empty()) sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    out.emplace();
    auto text = [st](int i) {
      const unsigned char* t = sqlite3_column_text(st, i);
      // SQLite returns a null pointer for a NULL column, from which a std::string must not be
      // built.
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    while (sqlite3_step(st) == SQLITE_ROW) out->push_back({sqlite3_column_int64(st, 0), text(1), text(2), text(3)});
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

std::optional<std::vector<std::pair<std::string, std::string>>> LocalAnalytics::ReadUserProperties(
    const std::string& file) {
  sqlite3* db = OpenReadOnly(file);
  if (!db) return std::nullopt;
  sqlite3_stmt* st = nullptr;
  std::optional<std::vector<std::pair<std::string, std::string>>> out;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM user_properties ORDER BY key", -1, &st, nullptr) == SQLITE_OK) {
    out.emplace();
    while (sqlite3_step(st) == SQLITE_ROW)
      out->emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return out;
}

// The chosen file and an open connection are kept, as are the rows already written; Initialize is
// needed again before new reports are accepted.
void LocalAnalytics::Reset() {
  initialized_ = false;
  faults_.Clear();
  reports_.clear();
}

}  // namespace engine::services
