/*
 * Serves a JSON tree from an SQLite table that holds one row per leaf. The three async calls go
 * through Request, which waits for the pump's answer, checks path and access, opens the file if
 * needed and then runs the call's own work through Read or Write. Seed and Peek reach Read and
 * Write directly, without the pump or the access check. Write flattens a value into rows in one
 * transaction, and Read builds the tree again from them. Read and Write use db_ as it is, so Open
 * must have succeeded first.
 */
#include "engine/services/LocalRealtimeDatabase.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>

#include "engine/Device.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/services/backend/BackendFiles.h"
#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServicePump.h"

namespace engine::services {
namespace {

using Json = nlohmann::ordered_json;

// Joins the first `count` segments, which gives Write the ancestors of a path: of a, b, c with
// count 2 it makes "a/b".
std::string Join(const std::vector<std::string>& parts, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  return out;
}

std::string Join(const std::vector<std::string>& parts) { return Join(parts, parts.size()); }

// The leaves of a value, each with its path under `prefix`; empty objects and lists hold none.
void Flatten(const std::string& prefix, const Json& value, std::vector<std::pair<std::string, std::string>>& out) {
  // Under "p", {"a":{"b":1},"c":[true,null]} gives p/a/b = 1 and p/c/0 = true. The null leaves no
  // row, so writing null or an empty object amounts to a removal.
  if (value.is_object()) {
    for (const auto& [k, v] : value.items()) Flatten(prefix + "/" + k, v, out);
  } else if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) Flatten(prefix + "/" + std::to_string(i), value[i], out);
  } else if (!value.is_null()) {
    out.emplace_back(prefix, value.dump());
  }
}

// An object whose keys are exactly 0 to n-1 reads back as a list, as it was written.
Json Listify(Json node) {
  if (!node.is_object()) return node;
  // Children are converted first, so lists nested at any depth come back even where the outer node
  // stays an object.
  for (auto& [k, v] : node.items()) v = Listify(std::move(v));
  std::map<size_t, const Json*> byIndex;
  for (const auto& [k, v] : node.items()) {
    // At most nine digits keeps stoul in range, and a leading zero is turned down because "01" and
    // "1" would land on the same index.
    if (k.empty() || k.size() > 9 || k.find_first_not_of("0123456789") != std::string::npos ||
        (k.size() > 1 && k[0] == '0'))
      return node;
    byIndex[std::stoul(k)] = &v;
  }
  // Keys 0 and 1 give a largest index of 1 with two entries, so a list; keys 0 and 2 give 2 with
  // two entries, so the gap keeps it an object. The map also puts 10 after 2, which the order of
  // the text keys would not.
  if (byIndex.empty() || byIndex.rbegin()->first != byIndex.size() - 1) return node;
  Json list = Json::array();
  for (const auto& [i, v] : byIndex) list.push_back(*v);
  return list;
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

// Answers still waiting in the pump hold their own copy of alive_; the false tells them to return
// before they touch this object.
LocalRealtimeDatabase::~LocalRealtimeDatabase() {
  *alive_ = false;
  if (db_) sqlite3_close(db_);
}

// Each slash and the end of the text close a segment, and an empty one refuses the path. So "a/b"
// gives two segments, while "", "/a", "a/" and "a//b" give none.
std::optional<std::vector<std::string>> LocalRealtimeDatabase::SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&]() {
    if (part.empty()) return false;
    // Unsigned, so that the bytes of UTF-8 letters, 0x80 and up, do not turn negative and count as
    // control characters.
    for (unsigned char c : part)
      if (c < 0x20 || c == 0x7f || c == '.' || c == '#' || c == '$' || c == '[' || c == ']') return false;
    parts.push_back(part);
    part.clear();
    return true;
  };
  for (char c : path) {
    if (c == '/') {
      if (!flush()) return std::nullopt;
    } else {
      part += c;
    }
  }
  if (!flush()) return std::nullopt;
  return parts;
}

bool LocalRealtimeDatabase::Allowed(const std::vector<std::string>& p, Access access, const std::string& caller) {
  if (p.empty()) return false;
  const size_t owner = p[0] == "UserProfile" ? 1 : 3;  // the segment that names the player
  // An empty caller owns nothing, and the path must reach the owner's segment: "UserProfile" alone
  // has size 1, which is not above 1, so nobody can read all the profiles at once.
  const bool own = !caller.empty() && p.size() > owner && p[owner] == caller;
  if (p[0] == "UserProfile") return own;
  if (p[0] == "GameInforAndroid" || p[0] == "GameInforIOS") return access == Access::Read;
  // Three segments are needed, so the list of codes as a whole cannot be read, only a single code.
  if (p[0] == "GiftCodes" && p.size() >= 3) {
    if (p[1] == "ActiveGiftCodes") return access == Access::Read;
    if (p[1] == "ReceivedGiftCodes") return own;
  }
  return false;
}

// Only closes and forgets; the next request opens the new file. Clearing openFailed_ gives it a
// chance after an earlier failure.
void LocalRealtimeDatabase::SetFile(const std::string& path) {
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
  openFailed_ = false;
  file_ = path;
}

bool LocalRealtimeDatabase::Open() {
  if (db_) return true;
  if (openFailed_) return false;
  const std::string file =
      file_.empty() ? (std::filesystem::path(BackendFiles::Folder()) / "realtime.db").string() : file_;
  // The busy timeout is set before the first statement, so that the journal change and the table
  // creation already wait up to a second for a lock held by another connection.
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
      (sqlite3_busy_timeout(db_, 1000), !Exec(db_, "PRAGMA journal_mode=WAL")) ||
      !Exec(db_, "CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY, value TEXT NOT NULL)")) {
    Log::Warn("realtime database: the file {} does not open: {}", file, db_ ? sqlite3_errmsg(db_) : "");
    // SQLite can hand out a handle even when opening fails; it carries the error text and still
    // has to be closed.
    sqlite3_close(db_);
    db_ = nullptr;
    // Later requests fail at once instead of trying the file again, until SetFile resets this.
    openFailed_ = true;
    return false;
  }
  // Runs once db_ is set: Seed calls Open again, which then returns true at once instead of
  // recursing.
  ImportSeedFile();
  return true;
}

void LocalRealtimeDatabase::ImportSeedFile() {
  const std::string file =
      seedFile_.empty() ? (std::filesystem::path(Device::DataFolder()) / "realtime_db.json").string() : seedFile_;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  Json doc;
  try {
    if (auto text = ReadFile(file)) doc = ParseJson(*text, file);
  } catch (const JsonError& e) {
    Log::Warn("realtime database: {}; the seed file was not laid over the tree", e.what());
    return;
  }
  if (!doc.is_object()) {
    Log::Warn("realtime database: {} is not a JSON object; it was not laid over the tree", file);
    return;
  }
  // Each top-level key is a path of its own and replaces the whole node there, null removing it. A
  // refused key does not stop the others.
  for (const auto& [key, value] : doc.items())
    if (!Seed(key, value)) Log::Warn("realtime database: the seed file's {} was not taken", key);
}

bool LocalRealtimeDatabase::Write(const std::vector<std::string>& path, const Json& value, std::string* refusal) {
  const std::string p = Join(path);
  std::vector<std::pair<std::string, std::string>> leaves;
  Flatten(p, value, leaves);
  // Takes the write lock up front, so no other connection can change the stored sequence between
  // the check below and the commit.
  if (!Exec(db_, "BEGIN IMMEDIATE")) return false;
  // A player's cloud copy carries a sequence: a copy never gives way to one with a lower or equal
  // sequence (an older snapshot), checked in the write's own transaction.
  if (path.size() == 2 && path[0] == "UserProfile") {
    std::optional<int64_t> held;
    sqlite3_stmt* st = nullptr;
    const std::string leaf = p + "/sequence";
    if (sqlite3_prepare_v2(db_, "SELECT value FROM nodes WHERE path = ?1", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, leaf.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) {
        // Parsing without exceptions: a broken text yields a value that is no integer, so it
        // counts as no sequence held.
        Json v = Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), nullptr, false);
        if (v.is_number_integer()) held = v.get<int64_t>();
      }
      sqlite3_finalize(st);
    }
    auto seq = value.is_object() ? value.find("sequence") : value.end();
    // With 5 held, 6 passes, while 5, 4, a missing sequence or a null value is refused. With
    // nothing held, anything is taken.
    const bool newer = seq != value.end() && seq->is_number_integer() && (!held || seq->get<int64_t>() > *held);
    if (held && !newer) {
      Exec(db_, "ROLLBACK");
      if (refusal) *refusal = "an older copy does not replace a newer one";
      return false;
    }
  }
  // A failed statement only clears the flag; the rest still run, and the rollback at the end
  // undoes them all.
  bool ok = true;
  auto run = [&](const char* sql, const std::string& a, const std::string& b) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) {
      ok = false;
      return;
    }
    sqlite3_bind_text(st, 1, a.c_str(), -1, SQLITE_TRANSIENT);
    // The deletes have one parameter and the insert two.
    if (sqlite3_bind_parameter_count(st) > 1) sqlite3_bind_text(st, 2, b.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) != SQLITE_DONE) ok = false;
    sqlite3_finalize(st);
  };
  // The node and everything under it go; so does a plain value on the way down to it.
  run("DELETE FROM nodes WHERE path = ?1 OR (path >= ?1 || '/' AND path < ?1 || '0')", p, "");
  // A leaf cannot also have children: writing a/b/c removes rows at "a" and "a/b", which would
  // otherwise clash with the new ones in Read.
  for (size_t n = 1; n < path.size(); ++n) run("DELETE FROM nodes WHERE path = ?1", Join(path, n), "");
  for (const auto& [leaf, text] : leaves) run("INSERT INTO nodes(path, value) VALUES(?1, ?2)", leaf, text);
  if (ok && Exec(db_, "COMMIT")) return true;
  Exec(db_, "ROLLBACK");
  return false;
}

// No value means the read failed; a JSON null means there is nothing at the path. The range finds
// the descendants because '0' follows '/' in ASCII, so for "a" it takes "a/b" but not "ab".
std::optional<Json> LocalRealtimeDatabase::Read(const std::vector<std::string>& path) {
  const std::string p = Join(path);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_,
                         "SELECT path, value FROM nodes WHERE path = ?1 OR (path >= ?1 || '/' AND path < ?1 || '0')",
                         -1, &st, nullptr) != SQLITE_OK)
    return std::nullopt;
  sqlite3_bind_text(st, 1, p.c_str(), -1, SQLITE_TRANSIENT);
  Json root;  // null: nothing there
  bool ok = true;
  while (sqlite3_step(st) == SQLITE_ROW) {
    const std::string leaf = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    Json value;
    try {
      value = Json::parse(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    } catch (const std::exception&) {
      ok = false;
      break;
    }
    if (leaf == p) {
      root = std::move(value);
      continue;
    }
    // Walks down from the root, making objects as it goes: reading "a" with a row a/b/c = 1 leaves
    // rest "b/c", steps into "b" and sets "c", giving {"b":{"c":1}}.
    Json* node = &root;
    std::string rest = leaf.substr(p.size() + 1);
    for (size_t at; (at = rest.find('/')) != std::string::npos; rest = rest.substr(at + 1)) {
      if (!node->is_object()) *node = Json::object();
      node = &(*node)[rest.substr(0, at)];
    }
    if (!node->is_object()) *node = Json::object();
    (*node)[rest] = std::move(value);
  }
  sqlite3_finalize(st);
  if (!ok) return std::nullopt;
  return Listify(std::move(root));
}

// Skips Allowed but not the sequence check in Write, so a seeded player copy must also be newer
// than the one held.
bool LocalRealtimeDatabase::Seed(const std::string& path, const Json& value) {
  const auto parts = SplitPath(path);
  if (!parts || !Open()) return false;
  return Write(*parts, value);
}

Json LocalRealtimeDatabase::Peek(const std::string& path) {
  const auto parts = SplitPath(path);
  if (!parts || !Open()) return nullptr;
  return Read(*parts).value_or(nullptr);
}

// Returns the task at once; the lambda settles it when the pump answers. It holds the task by
// shared pointer, so the caller may let go of it early.
std::shared_ptr<RealtimeDatabase::Task> LocalRealtimeDatabase::Request(
    const std::string& call, const std::string& path, Access access,
    std::function<bool(const std::vector<std::string>&, Task&)> work) {
  auto task = std::make_shared<Task>();
  ServicePump::Answer(faults_.ForNetworkCall(call),
                      [this, alive = alive_, task, call, path, access, work = std::move(work)](FaultOutcome outcome) {
                        // Must come first, since everything below, the `this` held by `work`
                        // included, needs the database to be alive.
                        if (!*alive) return;
                        auto fail = [&](TaskState state, const std::string& why) {
                          task->state = state;
                          task->error = why;
                          Log::Debug("realtime database: {} {}: {}", call, path, why);
                        };
                        if (outcome == FaultOutcome::Cancel) return fail(TaskState::Cancelled, "cancelled");
                        if (outcome == FaultOutcome::Throttle) return fail(TaskState::Failed, "throttled");
                        if (outcome != FaultOutcome::Ok)
                          return fail(TaskState::Failed, Network::IsOnline() ? "failed" : "not connected");
                        const auto parts = SplitPath(path);
                        if (!parts) return fail(TaskState::Failed, "the path is refused");
                        // The caller is the one set when the answer runs, not when the request was
                        // made.
                        if (!Allowed(*parts, access, caller_)) return fail(TaskState::Failed, "permission denied");
                        if (!Open()) return fail(TaskState::Failed, "the database does not open");
                        if (!work(*parts, *task)) {
                          // Work that gave its own reason keeps it; this text covers the failures
                          // without one.
                          if (task->error.empty()) task->error = "the database did not take it";
                          return fail(TaskState::Failed, task->error);
                        }
                        task->state = TaskState::Completed;
                      });
  return task;
}

std::shared_ptr<RealtimeDatabase::Task> LocalRealtimeDatabase::GetValueAsync(const std::string& path) {
  return Request("GetValue", path, Access::Read, [this](const std::vector<std::string>& p, Task& task) {
    // A path with nothing there still completes, with a null result; only a failed read fails the
    // task.
    auto value = Read(p);
    if (!value) return false;
    task.result = std::move(*value);
    return true;
  });
}

std::shared_ptr<RealtimeDatabase::Task> LocalRealtimeDatabase::SetValueAsync(const std::string& path,
                                                                             const Json& value) {
  return Request("SetValue", path, Access::Write, [this, value](const std::vector<std::string>& p, Task& task) {
    // Null passes this check and removes the node.
    if (value.is_object() || value.is_array()) {
      task.error = "a plain value is a text, a number or a flag";
      return false;
    }
    return Write(p, value);
  });
}

std::shared_ptr<RealtimeDatabase::Task> LocalRealtimeDatabase::SetRawJsonValueAsync(
    const std::string& path, const std::optional<std::string>& json) {
  return Request("SetRawJsonValue", path, Access::Write, [this, json](const std::vector<std::string>& p, Task& task) {
    // Stays null when no JSON is given, so the write becomes a removal.
    Json value;
    if (json) {
      try {
        value = Json::parse(*json);
      } catch (const std::exception&) {
        task.error = "the JSON does not parse";
        return false;
      }
    }
    // Hands over the task's error, so a refusal by sequence reaches the caller with its reason.
    return Write(p, value, &task.error);
  });
}

}  // namespace engine::services
