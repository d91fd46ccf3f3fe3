#include "engine/PlayerPrefs.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <variant>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Why a file could not be used: damage is only what the file itself says it is; another
// process's lock, a read-only folder or a full disk are not.
enum class Fault { None, Busy, Unavailable, Damage };

// The kind column of the table; the value column holds an INTEGER, a REAL or a TEXT to match.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };
using Value = std::variant<int, float, std::string>;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

struct Store {
  std::string path;  // empty: the default file in the data folder
  bool loaded = false;
  sqlite3* db = nullptr;
  std::unordered_map<std::string, Value> values;  // the whole store as the game sees it
  std::set<std::string> dirty;                    // keys written or deleted since the last save
  bool clearAll = false;                          // DeleteAll since the last save
  bool saveFailing = false;                       // the last save failed (logged once per streak)
  bool openFailing = false;
  // The file could not be used when the store was loaded (busy, read-only, full disk): the values
  // came from what could be read, and the file is read again before the first write to it.
  bool deferred = false;
  std::map<std::string, Value> base;  // the values the deferred store started from
  int retryIn = 0;                    // end-of-frame saves to skip before the next try
  int retryGap = 1;
  // Why the last save did not reach the file (None once one did), and since when (unscaled game
  // time) writes have waited for the file; -1 while every write is in it.
  Fault lastFault = Fault::None;
  double unsavedSince = -1;
  // The file read whole and sound at open: after each save it is copied as the last good copy.
  bool clean = false;
  // Open commit groups, and what their end is to do: 1 a commit, 2 a save with the copy.
  int groups = 0;
  int heldFlush = 0;
  // A file the run throws away when it ends (SetScratch): never synced, no last good copy.
  bool scratch = false;
};

Store& S() {
  static Store store;
  return store;
}

std::string FilePath() {
  Store& s = S();
  if (!s.path.empty()) return s.path;
  return (fs::path(Device::DataFolder()) / "prefs.db").string();
}

bool IsDamage(int rc) {
  rc &= 0xff;
  return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

Fault Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return Fault::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Fault::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return Fault::Damage;
    default:
      return Fault::Unavailable;
  }
}

// How long opening waits for another process to let go of the file.
constexpr int kOpenWaitMs = 1000;
// How long a save waits for it: hardly at all, so that a lock held elsewhere never stalls a frame;
// the save is tried again later (see Flush).
constexpr int kSaveWaitMs = 2;
// How long the save at a normal exit waits for it.
constexpr int kExitWaitMs = 1000;

std::string LastGoodPath(const std::string& file) { return file + ".lastgood"; }

// The statements of a save, prepared once per connection (a save after every move would otherwise
// parse them each time).
struct SaveStatements {
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  void Forget() {
    for (sqlite3_stmt* st : {begin, commit, put, del}) sqlite3_finalize(st);
    *this = {};
  }
};
SaveStatements& Statements() {
  static SaveStatements statements;
  return statements;
}

void Close() {
  Store& s = S();
  // Finalized first, so that the connection really closes (and lets go of its files) now.
  if (Statements().db == s.db) Statements().Forget();
  if (s.db) sqlite3_close_v2(s.db);
  s.db = nullptr;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Runs a prepared statement without rows to its end, as Exec would run its text.
int Run(sqlite3_stmt* st) {
  const int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// One row read back, or nothing when the row does not hold a value of its kind.
std::optional<Value> ReadValue(sqlite3_stmt* st) {
  const int kind = sqlite3_column_int(st, 2);
  const int type = sqlite3_column_type(st, 3);
  switch (kind) {
    case kInt: {
      if (type != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(st, 3);
      if (v < INT_MIN || v > INT_MAX) return std::nullopt;
      return Value(int(v));
    }
    case kFloat:
      // SQLite keeps no NaN: it is stored as NULL.
      if (type == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      return Value(float(sqlite3_column_double(st, 3)));
    case kString: {
      if (type != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
      return Value(std::string(text ? text : "", std::size_t(sqlite3_column_bytes(st, 3))));
    }
    default:
      return std::nullopt;
  }
}

enum class Scan { Complete, NoTable, Broken };

// What a scan found: per key the row written last (the highest row id; a damaged key index can
// leave an older row of the same key beside it), and the keys whose newest row holds no value.
struct Rows {
  std::map<std::string, std::pair<sqlite3_int64, std::optional<Value>>> byKey;
  int lastError = SQLITE_OK;

  void Into(std::map<std::string, Value>& out, std::set<std::string>& unusable) const {
    for (const auto& [k, row] : byKey) {
      if (row.second) out[k] = *row.second;
      else unusable.insert(k);
    }
  }
};

constexpr const char* kScanUp = "SELECT rowid, key, kind, value FROM prefs ORDER BY rowid";
constexpr const char* kScanDown = "SELECT rowid, key, kind, value FROM prefs ORDER BY rowid DESC";

// Reads the rows of one scan into `out` until the end or the first unreadable page.
Scan ScanRows(sqlite3* db, const char* sql, Rows& out) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    out.lastError = sqlite3_extended_errcode(db);
    sqlite3_finalize(st);
    return std::string(sqlite3_errmsg(db)).rfind("no such table", 0) == 0 ? Scan::NoTable : Scan::Broken;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const sqlite3_int64 rowid = sqlite3_column_int64(st, 0);
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    if (!k) continue;
    std::string key(k, std::size_t(sqlite3_column_bytes(st, 1)));
    auto it = out.byKey.find(key);
    if (it != out.byKey.end() && it->second.first >= rowid) continue;
    out.byKey[std::move(key)] = {rowid, ReadValue(st)};
  }
  if (rc != SQLITE_DONE) out.lastError = rc;
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? Scan::Complete : Scan::Broken;
}

// The full structural check: index entries against their rows too (the store is small).
Fault IntegrityCheck(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
    const int rc = sqlite3_extended_errcode(db);
    sqlite3_finalize(st);
    return Classify(rc);
  }
  Fault fault = Fault::None;
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    const auto* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!r || std::string(r) != "ok") fault = Fault::Damage;
  } else if (rc != SQLITE_DONE) {
    fault = Classify(rc);
  }
  sqlite3_finalize(st);
  return fault;
}

sqlite3* OpenFile(const std::string& file, int& rc, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
  sqlite3* db = nullptr;
  rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    if (db) sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, kSaveWaitMs);
  sqlite3_extended_result_codes(db, 1);
  return db;
}

// Reads every row of a sound file into `out`; the fault when the file cannot be read whole.
// `noTable`, when given, tells whether the file holds no store at all (empty, or without its table).
Fault ReadSound(sqlite3* db, std::map<std::string, Value>& out, std::set<std::string>& unusable,
                bool* noTable = nullptr) {
  // A damaged index or free list does not show in a table scan; the structural check finds it.
  if (Fault f = IntegrityCheck(db); f != Fault::None) return f;
  Rows rows;
  const Scan scan = ScanRows(db, kScanUp, rows);
  if (noTable) *noTable = scan == Scan::NoTable;
  if (scan == Scan::Broken) {
    const Fault f = Classify(rows.lastError);
    return f == Fault::None ? Fault::Damage : f;
  }
  rows.Into(out, unusable);
  return Fault::None;
}

// The page size in a database file's header, 4096 when the header cannot be read.
std::uintmax_t PageSizeOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[18] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h) || std::memcmp(h, "SQLite format 3", 16) != 0) return 4096;
  const unsigned size = unsigned(h[16]) << 8 | h[17];
  if (size == 1) return 65536;
  return size >= 512 && (size & (size - 1)) == 0 ? size : 4096;
}

// Reads what can still be read of a damaged file: the table is scanned from both ends, so the
// rows beyond an unreadable page are kept too.
void Salvage(const std::string& file, std::map<std::string, Value>& out, std::set<std::string>& unusable) {
  std::string source = file;
  const std::string cut = file + ".salvage";
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  const std::uintmax_t page = PageSizeOf(file);
  if (!ec && size % page != 0) {
    // The last page is only partly there. SQLite would fill its missing part with zeros and hand
    // out the rows it held as if they were whole, so read a copy that ends at the last whole page.
    fs::copy_file(file, cut, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::resize_file(cut, size / page * page, ec);
    if (!ec) source = cut;
  }
  int rc = SQLITE_OK;
  if (sqlite3* db = OpenFile(source, rc, SQLITE_OPEN_READWRITE)) {
    // Read on with the file's real length and whatever of the schema is legible.
    Exec(db, "PRAGMA writable_schema=ON");
    Rows rows;
    ScanRows(db, kScanUp, rows);
    ScanRows(db, kScanDown, rows);
    rows.Into(out, unusable);
    sqlite3_close_v2(db);
  }
  if (source == cut)
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(cut + suffix, ec);
}

bool Prepare(sqlite3* db) {
  // A scratch file keeps its journal in memory and is never flushed to the disk: a crash loses
  // it, which is all a run that removes it at its end would do anyway.
  if (S().scratch)
    return Exec(db, "PRAGMA journal_mode=MEMORY") == SQLITE_OK && Exec(db, "PRAGMA synchronous=OFF") == SQLITE_OK &&
           Exec(db, kSchema) == SQLITE_OK;
  return Exec(db, "PRAGMA journal_mode=WAL") == SQLITE_OK && Exec(db, "PRAGMA synchronous=NORMAL") == SQLITE_OK &&
         Exec(db, kSchema) == SQLITE_OK;
}

// Writes the given keys (their values, or their removal) in one transaction.
int Commit(sqlite3* db, const std::unordered_map<std::string, Value>& values, const std::set<std::string>& keys,
           bool clearAll) {
  SaveStatements& statements = Statements();
  int rc = SQLITE_OK;
  if (statements.db != db) {
    statements.Forget();
    const std::pair<const char*, sqlite3_stmt**> prepare[] = {
        {"BEGIN IMMEDIATE", &statements.begin},
        {"COMMIT", &statements.commit},
        {"INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
         &statements.put},
        {"DELETE FROM prefs WHERE key = ?1", &statements.del},
    };
    for (const auto& [sql, st] : prepare)
      if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, st, nullptr);
    if (rc != SQLITE_OK) {
      statements.Forget();
      return rc;
    }
    statements.db = db;
  }
  rc = Run(statements.begin);
  if (rc != SQLITE_OK) return rc;
  sqlite3_stmt* put = statements.put;
  sqlite3_stmt* del = statements.del;
  if (clearAll) rc = Exec(db, "DELETE FROM prefs");
  for (auto it = keys.begin(); rc == SQLITE_OK && it != keys.end(); ++it) {
    const std::string& key = *it;
    auto v = values.find(key);
    sqlite3_stmt* st = v == values.end() ? del : put;
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_STATIC);
    if (v != values.end()) {
      if (const int* i = std::get_if<int>(&v->second)) {
        sqlite3_bind_int(st, 2, kInt);
        sqlite3_bind_int(st, 3, *i);
      } else if (const float* f = std::get_if<float>(&v->second)) {
        sqlite3_bind_int(st, 2, kFloat);
        sqlite3_bind_double(st, 3, double(*f));
      } else {
        const std::string& text = std::get<std::string>(v->second);
        sqlite3_bind_int(st, 2, kString);
        sqlite3_bind_text(st, 3, text.data(), int(text.size()), SQLITE_STATIC);
      }
    }
    rc = sqlite3_step(st);
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    // Done with the values it points at, before they can change.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  if (rc == SQLITE_OK) rc = Run(statements.commit);
  if (rc != SQLITE_OK) Exec(db, "ROLLBACK");
  return rc;
}

// Moves a damaged file (and its write-ahead log) aside, as "<file>.damaged", or
// "<file>.damaged-2" and on when an older one is there; gives the name it has now.
std::string MoveAside(const std::string& file) {
  std::error_code ec;
  std::string aside = file + ".damaged";
  for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n)
    aside = file + ".damaged-" + std::to_string(n);
  fs::rename(file, aside, ec);
  if (ec) {
    Log::Error("the damaged preference store {} could not be moved aside: {}", file, ec.message());
    fs::remove(file, ec);
  }
  // The write-ahead log belongs to the damaged file: it goes with it, never onto the fresh one.
  if (fs::exists(file + "-wal", ec)) {
    fs::rename(file + "-wal", aside + "-wal", ec);
    if (ec) fs::remove(file + "-wal", ec);
  }
  fs::remove(file + "-shm", ec);
  return aside;
}

// Copies the store, as it is committed, to its last good copy: written beside it and then moved
// over it, so that the copy is always whole.
void RefreshLastGood(sqlite3* db, const std::string& file) {
  if (S().scratch) return;
  const std::string good = LastGoodPath(file);
  const std::string part = good + ".part";
  std::error_code ec;
  fs::remove(part, ec);
  int rc = SQLITE_OK;
  sqlite3* copy = OpenFile(part, rc);
  if (!copy) return;
  // Not flushed to the disk each time: the store itself is; the copy is whole once moved.
  Exec(copy, "PRAGMA synchronous=OFF");
  sqlite3_backup* b = sqlite3_backup_init(copy, "main", db, "main");
  rc = b ? sqlite3_backup_step(b, -1) : sqlite3_errcode(copy);
  if (b) sqlite3_backup_finish(b);
  // A plain journal: the copy is read without a write-ahead log, also from a read-only folder.
  const bool ok = rc == SQLITE_DONE && Exec(copy, "PRAGMA journal_mode=DELETE") == SQLITE_OK;
  sqlite3_close_v2(copy);
  if (ok) fs::rename(part, good, ec);
  if (!ok || ec) fs::remove(part, ec);
}

// Reads a store file without writing to it (nor to its folder): read-only, and, when even that
// needs a write (a write-ahead log's index), as an unchanging file.
Fault ReadOnly(const std::string& file, std::map<std::string, Value>& out, std::set<std::string>& unusable) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return Fault::Unavailable;
  int rc = SQLITE_OK;
  Fault fault = Fault::Unavailable;
  if (sqlite3* db = OpenFile(file, rc, SQLITE_OPEN_READONLY)) {
    fault = ReadSound(db, out, unusable);
    sqlite3_close_v2(db);
  }
  if (fault != Fault::Unavailable) return fault;
  std::string uri = "file:";
  for (char c : file) {
    if (c == '%' || c == '?' || c == '#') uri += fmt::format("%{:02X}", int(static_cast<unsigned char>(c)));
    else uri += c;
  }
  uri += "?immutable=1";
  if (sqlite3* db = OpenFile(uri, rc, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI)) {
    out.clear();
    unusable.clear();
    fault = ReadSound(db, out, unusable);
    sqlite3_close_v2(db);
  }
  return fault;
}

// The values of the last good copy; none when there is none or it does not read.
std::map<std::string, Value> ReadLastGood(const std::string& file) {
  std::map<std::string, Value> out;
  std::set<std::string> unusable;
  if (ReadOnly(LastGoodPath(file), out, unusable) != Fault::None) out.clear();
  return out;
}

// Replaces a damaged file by a fresh store holding every value in memory. The open connection,
// if any, is closed first. Leaves S().db open on the fresh store, or null when even that fails;
// whatever could not be written is left to the next save.
void Rebuild(const std::string& file) {
  Store& s = S();
  Close();
  s.deferred = false;
  s.clean = true;
  int rc = SQLITE_OK;
  sqlite3* db = OpenFile(file, rc);
  if (!db || !Prepare(db)) {
    Log::Error("a fresh preference store could not be written at {}: {}", file,
               db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    if (db) sqlite3_close_v2(db);
  } else {
    s.db = db;
  }
  std::set<std::string> keys;
  for (const auto& [k, v] : s.values) keys.insert(k);
  rc = s.db ? Commit(s.db, s.values, keys, false) : SQLITE_CANTOPEN;
  if (rc == SQLITE_OK) {
    s.dirty.clear();
    s.clearAll = false;
    RefreshLastGood(s.db, file);
    return;
  }
  if (s.db) Log::Error("the kept preferences could not be written to {}: {}", file, sqlite3_errstr(rc));
  s.dirty = std::move(keys);
  s.clearAll = true;
}

// Commits the pending writes; `copy` also refreshes the last good copy after a clean commit;
// `waitMs` is how long it waits for another process's lock.
void Flush(bool atEndOfFrame, bool copy, int waitMs = kSaveWaitMs);

void FlushAtEndOfFrame() {
  if (S().groups > 0) return;
  if (!S().dirty.empty() || S().clearAll) Flush(true, false);
}

// A file cut inside a page: SQLite would fill the missing part with zeros and hand out the rows
// it held as if they were whole.
bool CutInsideAPage(const std::string& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  return !ec && size > 0 && size % PageSizeOf(file) != 0;
}

const char* FaultText(Fault f) {
  switch (f) {
    case Fault::Busy:
      return "it is in use by another process";
    case Fault::Unavailable:
      return "it cannot be written (a read-only folder or a full disk)";
    default:
      return "";
  }
}

// The file is damaged: the newest of what it still gives and of the last good copy is kept, the
// file is moved aside, and a fresh store with those values replaces it.
void RecoverFromDamage(const std::string& file) {
  Store& s = S();
  Close();
  std::map<std::string, Value> kept;
  std::set<std::string> unusable;
  Salvage(file, kept, unusable);
  const std::size_t fromFile = kept.size();
  // The file is never older than its last good copy: what it still gives wins.
  std::size_t fromCopy = 0;
  for (auto& [k, v] : ReadLastGood(file))
    if (!kept.count(k) && !s.dirty.count(k)) {
      kept.emplace(k, std::move(v));
      ++fromCopy;
    }
  for (auto& [k, v] : kept)
    if (!s.dirty.count(k) && !s.clearAll) s.values[k] = std::move(v);
  if (!unusable.empty())
    Log::Warn("the preference store {} holds {} entries that are not values; they were ignored", file, unusable.size());
  const std::string aside = MoveAside(file);
  Log::Warn(
      "the preference store {} was damaged: {} values were read from it and {} more from its last good copy; "
      "the damaged file is kept as {}",
      file, fromFile, fromCopy, aside);
  Rebuild(file);
}

void Load() {
  Store& s = S();
  if (s.loaded) return;
  s.loaded = true;
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.deferred = false;
  s.clean = false;
  s.base.clear();

  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    World::Get().AddEndOfFrameHook(FlushAtEndOfFrame);
  }

  const std::string file = FilePath();
  std::error_code ec;
  if (auto dir = fs::path(file).parent_path(); !dir.empty()) fs::create_directories(dir, ec);
  std::map<std::string, Value> kept;
  std::set<std::string> unusable;
  Fault fault = Fault::Damage;
  int rc = SQLITE_OK;
  bool noStore = false;
  const bool existed = fs::exists(file, ec);
  sqlite3* db = CutInsideAPage(file) ? nullptr : OpenFile(file, rc);
  if (db) {
    // Another process may hold the file for a moment: wait for it, within bounds.
    sqlite3_busy_timeout(db, kOpenWaitMs);
    fault = ReadSound(db, kept, unusable, &noStore);
    sqlite3_busy_timeout(db, kSaveWaitMs);
  } else if (rc != SQLITE_OK) {
    fault = Classify(rc);
  }
  if (fault == Fault::None && !Prepare(db)) {
    if (IsDamage(sqlite3_errcode(db))) {
      fault = Fault::Damage;
    } else {
      // Readable but not writable (a read-only file, a full disk): keep the values, retry at save.
      Log::Error("the preference store {} cannot be written: {}; the values are kept in memory and saving is retried",
                 file, sqlite3_errmsg(db));
      s.saveFailing = true;
    }
  }
  if (fault != Fault::None && db) {
    sqlite3_close_v2(db);
    db = nullptr;
  }
  if (!unusable.empty())
    Log::Warn("the preference store {} holds {} entries that are not values; they were ignored", file, unusable.size());

  switch (fault) {
    case Fault::None:
      for (auto& [k, v] : kept) s.values.emplace(k, std::move(v));
      s.db = db;
      s.clean = true;
      s.openFailing = false;
      if (existed && noStore) {
        // A file that holds no store (emptied, or cut to nothing) beside a last good copy that
        // holds one: the copy is the newest store there is.
        auto good = ReadLastGood(file);
        if (!good.empty()) {
          for (auto& [k, v] : good) {
            s.dirty.insert(k);
            s.values.emplace(k, std::move(v));
          }
          Log::Error("the preference store {} held nothing; its last good copy ({} values) was restored", file,
                     s.values.size());
          Flush(false, false);
          return;
        }
      }
      if (!fs::exists(LastGoodPath(file), ec)) RefreshLastGood(db, file);
      return;
    case Fault::Busy:
    case Fault::Unavailable: {
      // Not damage: the file is left as it is. Run on what can be read of it, else on its last
      // good copy, and read it again before the first write.
      kept.clear();
      unusable.clear();
      const bool readable = fault == Fault::Unavailable && ReadOnly(file, kept, unusable) == Fault::None;
      if (!readable) kept = ReadLastGood(file);
      for (auto& [k, v] : kept) s.values.emplace(k, v);
      s.base = std::move(kept);
      s.deferred = true;
      s.openFailing = true;
      s.retryIn = 0;
      s.retryGap = 1;
      Log::Warn(
          "the preference store {} cannot be used now: {}{}; {} values {} are kept in memory and saving is "
          "retried",
          file, FaultText(fault), fault == Fault::Busy ? fmt::format(" (waited {} ms)", kOpenWaitMs) : "",
          s.values.size(), readable ? "read from it" : "of its last good copy");
      return;
    }
    case Fault::Damage:
      RecoverFromDamage(file);
      return;
  }
}

// A store that could not be used at open is opened again: the values it holds now are taken for
// every key this run has not written (they may be newer than the ones the run started from); a
// key the run wrote that another writer changed meanwhile keeps the other value aside. Gives why
// it could not be opened (None when it is open now).
Fault Reopen(const std::string& file, int waitMs) {
  Store& s = S();
  int rc = SQLITE_OK;
  sqlite3* db = CutInsideAPage(file) ? nullptr : OpenFile(file, rc);
  if (db) sqlite3_busy_timeout(db, waitMs);
  std::map<std::string, Value> now;
  std::set<std::string> unusable;
  Fault fault = db ? ReadSound(db, now, unusable) : rc == SQLITE_OK ? Fault::Damage : Classify(rc);
  if (fault == Fault::None && !Prepare(db)) fault = IsDamage(sqlite3_errcode(db)) ? Fault::Damage : Fault::Unavailable;
  if (fault == Fault::Damage) {
    if (db) sqlite3_close_v2(db);
    RecoverFromDamage(file);
    return s.db ? Fault::None : Fault::Unavailable;
  }
  if (fault != Fault::None) {
    if (db) sqlite3_close_v2(db);
    return fault;
  }
  if (s.deferred) {
    for (const auto& [k, v] : now) {
      if (s.clearAll) break;
      if (!s.dirty.count(k)) {
        s.values[k] = v;
        continue;
      }
      auto started = s.base.find(k);
      if (started != s.base.end() && started->second == v) continue;
      if (started == s.base.end() && !s.values.count(k)) continue;
      // Written here and changed there since: this run's value is the later one; the other is kept.
      const std::string aside = k + ".replaced";
      s.values[aside] = v;
      s.dirty.insert(aside);
      Log::Warn(
          "the preference \"{}\" was changed by another process while {} could not be used; its value is kept "
          "as \"{}\"",
          k, file, aside);
    }
    for (const auto& [k, v] : s.base)
      if (!now.count(k) && !s.dirty.count(k)) s.values.erase(k);
  }
  sqlite3_busy_timeout(db, kSaveWaitMs);
  s.db = db;
  s.deferred = false;
  s.base.clear();
  s.clean = true;
  Log::Info("the preference store {} is in use again", file);
  return Fault::None;
}

}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
  Load();
  S().values[key] = value;
  S().dirty.insert(key);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  Load();
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  Load();
  S().values[key] = value;
  S().dirty.insert(key);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  Load();
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  Load();
  S().values[key] = value;
  S().dirty.insert(key);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  Load();
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

bool PlayerPrefs::HasKey(const std::string& key) {
  Load();
  return S().values.count(key) > 0;
}

std::vector<std::string> PlayerPrefs::Keys() {
  Load();
  std::vector<std::string> out;
  for (const auto& [k, v] : S().values) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  Load();
  S().values.erase(key);
  S().dirty.insert(key);
}

void PlayerPrefs::DeleteAll() {
  Load();
  S().values.clear();
  S().dirty.clear();
  S().clearAll = true;
}

bool PlayerPrefs::Save() {
  if (S().groups > 0) {
    S().heldFlush = 2;
    return false;
  }
  Flush(false, true);
  return Saved();
}

bool PlayerPrefs::Saved() { return !S().loaded || (S().dirty.empty() && !S().clearAll); }

PlayerPrefs::Status PlayerPrefs::SaveStatus() {
  if (Saved()) return Status::Saved;
  return S().lastFault == Fault::Unavailable || S().lastFault == Fault::Damage ? Status::Failing : Status::Waiting;
}

double PlayerPrefs::UnsavedFor() {
  if (Saved() || S().unsavedSince < 0) return 0;
  return std::max(0.0, Time::unscaledTime - S().unsavedSince);
}

bool PlayerPrefs::SaveAtExit() {
  Store& s = S();
  if (!s.loaded) return true;
  if (s.groups == 0) Flush(false, true, kExitWaitMs);
  if (!Saved()) {
    Log::Error("{} preference changes could not be saved to {} at exit ({}); they are lost", s.dirty.size(), FilePath(),
               s.lastFault == Fault::Busy ? FaultText(Fault::Busy) : FaultText(Fault::Unavailable));
    return false;
  }
  // The write-ahead log folded into the file, so that the file alone holds the whole store.
  if (s.db) Exec(s.db, "PRAGMA wal_checkpoint(TRUNCATE)");
  return true;
}
void PlayerPrefs::Commit() {
  if (S().groups > 0) {
    S().heldFlush = std::max(S().heldFlush, 1);
    return;
  }
  Flush(false, false);
}

PlayerPrefs::CommitGroup::CommitGroup() { ++S().groups; }

PlayerPrefs::CommitGroup::~CommitGroup() {
  Store& s = S();
  if (--s.groups > 0) return;
  const int held = std::exchange(s.heldFlush, 0);
  if (held > 0) Flush(false, held == 2);
}

namespace {

void Flush(bool atEndOfFrame, bool copy, int waitMs) {
  Store& s = S();
  if (!s.loaded || (s.dirty.empty() && !s.clearAll)) return;
  const std::string file = FilePath();
  // While the file cannot be used, the saves at the ends of frames try again spaced out (up to one
  // in 64) and no try waits more than a moment for another process's lock, so the game goes on at
  // its pace; a save asked for (the player record's, at pause or quit) always tries.
  if (atEndOfFrame && s.retryIn > 0) {
    --s.retryIn;
    return;
  }
  auto failed = [&](Fault why) {
    s.lastFault = why == Fault::None ? Fault::Unavailable : why;
    if (s.unsavedSince < 0) s.unsavedSince = Time::unscaledTime;
    s.retryIn = s.retryGap;
    s.retryGap = std::min(s.retryGap * 2, 64);
  };
  if (!s.db) {
    const Fault why = Reopen(file, waitMs);
    if (why != Fault::None) {
      if (!s.openFailing)
        Log::Error("the preference store {} could not be opened ({}); {} unsaved changes are kept in memory", file,
                   FaultText(why), s.dirty.size());
      s.openFailing = true;
      failed(why);
      return;
    }
    s.openFailing = false;
    if (s.dirty.empty() && !s.clearAll) {
      s.lastFault = Fault::None;
      s.unsavedSince = -1;
      s.retryGap = 1;
      return;
    }
  }
  if (waitMs != kSaveWaitMs) sqlite3_busy_timeout(s.db, waitMs);
  const int rc = Commit(s.db, s.values, s.dirty, s.clearAll);
  if (waitMs != kSaveWaitMs) sqlite3_busy_timeout(s.db, kSaveWaitMs);
  if (rc == SQLITE_OK) {
    s.dirty.clear();
    s.clearAll = false;
    if (s.saveFailing) Log::Info("the preferences were saved to {} again", file);
    s.saveFailing = false;
    s.lastFault = Fault::None;
    s.unsavedSince = -1;
    s.retryIn = 0;
    s.retryGap = 1;
    // Copied on the saves asked for (the player record's, pause, quit), not on every frame's nor
    // on the session's commits.
    if (s.clean && copy) RefreshLastGood(s.db, file);
    return;
  }
  if (IsDamage(rc)) {
    // Memory holds the whole store, so a fresh file with it loses nothing.
    const std::string aside = MoveAside(file);
    Log::Warn("the preference store {} was damaged: all {} values were kept, the damaged file is {}", file,
              s.values.size(), aside);
    Rebuild(file);
    if (!s.dirty.empty() || s.clearAll) failed(Fault::Unavailable);
    return;
  }
  const Fault why = Classify(rc);
  if (!s.saveFailing)
    Log::Error("the preferences could not be saved to {}: {}; the changes are kept for the next save", file,
               sqlite3_errstr(rc));
  s.saveFailing = true;
  failed(why);
}

}  // namespace

std::optional<std::string> PlayerPrefs::LastGoodString(const std::string& key) {
  auto values = ReadLastGood(FilePath());
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  const std::string* v = std::get_if<std::string>(&it->second);
  if (!v) return std::nullopt;
  return *v;
}

void PlayerPrefs::SetPath(const std::string& file) {
  Save();
  Store& s = S();
  if (s.loaded && (!s.dirty.empty() || s.clearAll))
    Log::Warn("{} unsaved preference changes were dropped on leaving {}", s.dirty.size(), FilePath());
  ForgetUnsaved();
  s.path = file;
}

std::string PlayerPrefs::Path() { return FilePath(); }

void PlayerPrefs::SetScratch(bool scratch) {
  if (S().scratch == scratch) return;
  Save();
  ForgetUnsaved();
  S().scratch = scratch;
}

bool PlayerPrefs::Scratch() { return S().scratch; }

void PlayerPrefs::ForgetUnsaved() {
  Store& s = S();
  Close();
  s.loaded = false;
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.saveFailing = false;
  s.openFailing = false;
  s.deferred = false;
  s.base.clear();
  s.clean = false;
  s.retryIn = 0;
  s.retryGap = 1;
  s.lastFault = Fault::None;
  s.unsavedSince = -1;
}

}  // namespace engine
