#include "engine/PlayerPrefs.h"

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
#include <variant>

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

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

void Close() {
  Store& s = S();
  if (s.db) sqlite3_close_v2(s.db);
  s.db = nullptr;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// One row read back, or nothing when the row does not hold a value of its kind.
std::optional<Value> ReadValue(sqlite3_stmt* st) {
  const int kind = sqlite3_column_int(st, 1);
  const int type = sqlite3_column_type(st, 2);
  switch (kind) {
    case kInt: {
      if (type != SQLITE_INTEGER) return std::nullopt;
      const sqlite3_int64 v = sqlite3_column_int64(st, 2);
      if (v < INT_MIN || v > INT_MAX) return std::nullopt;
      return Value(int(v));
    }
    case kFloat:
      // SQLite keeps no NaN: it is stored as NULL.
      if (type == SQLITE_NULL) return Value(std::numeric_limits<float>::quiet_NaN());
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return std::nullopt;
      return Value(float(sqlite3_column_double(st, 2)));
    case kString: {
      if (type != SQLITE_TEXT) return std::nullopt;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
      return Value(std::string(text ? text : "", std::size_t(sqlite3_column_bytes(st, 2))));
    }
    default:
      return std::nullopt;
  }
}

enum class Scan { Complete, NoTable, Broken };

// Reads the rows of one scan into `out` until the end or the first unreadable page.
Scan ScanRows(sqlite3* db, const char* sql, std::map<std::string, Value>& out, std::set<std::string>& unusable) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return std::string(sqlite3_errmsg(db)).rfind("no such table", 0) == 0 ? Scan::NoTable : Scan::Broken;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!k) continue;
    std::string key(k, std::size_t(sqlite3_column_bytes(st, 0)));
    if (out.count(key)) continue;
    if (auto v = ReadValue(st)) out.emplace(std::move(key), std::move(*v));
    else unusable.insert(std::move(key));
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? Scan::Complete : Scan::Broken;
}

bool QuickCheckOk(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  bool ok = false;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    const auto* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    ok = r && std::string(r) == "ok";
  }
  sqlite3_finalize(st);
  return ok;
}

sqlite3* OpenFile(const std::string& file, int& rc, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) {
  sqlite3* db = nullptr;
  rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
  if (rc != SQLITE_OK) {
    if (db) sqlite3_close_v2(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 100);
  sqlite3_extended_result_codes(db, 1);
  return db;
}

// Reads every row of a sound file into `out`; false when the file is damaged.
bool ReadSound(sqlite3* db, std::map<std::string, Value>& out, std::set<std::string>& unusable) {
  // A damaged index or free list does not show in a table scan; the structural check finds it.
  if (!QuickCheckOk(db)) return false;
  return ScanRows(db, "SELECT key, kind, value FROM prefs ORDER BY rowid", out, unusable) != Scan::Broken;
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
    ScanRows(db, "SELECT key, kind, value FROM prefs ORDER BY rowid", out, unusable);
    ScanRows(db, "SELECT key, kind, value FROM prefs ORDER BY rowid DESC", out, unusable);
    sqlite3_close_v2(db);
  }
  if (source == cut)
    for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(cut + suffix, ec);
}

bool Prepare(sqlite3* db) {
  return Exec(db, "PRAGMA journal_mode=WAL") == SQLITE_OK && Exec(db, "PRAGMA synchronous=NORMAL") == SQLITE_OK &&
         Exec(db, kSchema) == SQLITE_OK;
}

// Writes the given keys (their values, or their removal) in one transaction.
int Commit(sqlite3* db, const std::unordered_map<std::string, Value>& values, const std::set<std::string>& keys,
           bool clearAll) {
  int rc = Exec(db, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return rc;
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  rc = sqlite3_prepare_v2(db,
                          "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                          "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                          -1, &put, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?1", -1, &del, nullptr);
  if (rc == SQLITE_OK && clearAll) rc = Exec(db, "DELETE FROM prefs");
  for (auto it = keys.begin(); rc == SQLITE_OK && it != keys.end(); ++it) {
    const std::string& key = *it;
    auto v = values.find(key);
    sqlite3_stmt* st = v == values.end() ? del : put;
    sqlite3_reset(st);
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
  }
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK) Exec(db, "ROLLBACK");
  return rc;
}

void MoveAside(const std::string& file) {
  const std::string aside = file + ".damaged";
  std::error_code ec;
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
}

// Replaces a damaged file by a fresh store holding every value in memory. The open connection,
// if any, is closed first. Leaves S().db open on the fresh store, or null when even that fails;
// whatever could not be written is left to the next save.
void Rebuild(const std::string& file) {
  Store& s = S();
  Close();
  MoveAside(file);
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
    return;
  }
  if (s.db) Log::Error("the kept preferences could not be written to {}: {}", file, sqlite3_errstr(rc));
  s.dirty = std::move(keys);
  s.clearAll = true;
}

void FlushAtEndOfFrame() {
  if (!S().dirty.empty() || S().clearAll) PlayerPrefs::Save();
}

void Load() {
  Store& s = S();
  if (s.loaded) return;
  s.loaded = true;
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;

  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    World::Get().AddEndOfFrameHook(FlushAtEndOfFrame);
  }

  const std::string file = FilePath();
  std::error_code ec;
  if (auto dir = fs::path(file).parent_path(); !dir.empty()) fs::create_directories(dir, ec);
  int rc = SQLITE_OK;
  sqlite3* db = OpenFile(file, rc);
  if (!db) {
    Log::Error("the preference store {} could not be opened: {}; preferences are kept in memory only", file,
               sqlite3_errstr(rc));
    s.openFailing = true;
    return;
  }
  s.openFailing = false;
  std::map<std::string, Value> kept;
  std::set<std::string> unusable;
  bool sound = ReadSound(db, kept, unusable);
  if (sound && !Prepare(db)) {
    if (IsDamage(sqlite3_errcode(db))) {
      sound = false;
    } else {
      // Readable but not writable (a read-only file, a full disk): keep the values, retry at save.
      Log::Error("the preference store {} cannot be written: {}", file, sqlite3_errmsg(db));
    }
  }
  if (!sound) {
    sqlite3_close_v2(db);
    db = nullptr;
    kept.clear();
    unusable.clear();
    Salvage(file, kept, unusable);
  }
  for (auto& [k, v] : kept) s.values.emplace(k, std::move(v));
  if (!unusable.empty())
    Log::Warn("the preference store {} holds {} entries that are not values; they were ignored", file, unusable.size());
  if (sound) {
    s.db = db;
    return;
  }
  Log::Warn("the preference store {} was damaged: {} values were kept, the damaged file is {}.damaged", file,
            s.values.size(), file);
  Rebuild(file);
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

void PlayerPrefs::Save() {
  Store& s = S();
  if (!s.loaded || (s.dirty.empty() && !s.clearAll)) return;
  const std::string file = FilePath();
  if (!s.db) {
    int rc = SQLITE_OK;
    s.db = OpenFile(file, rc);
    if (!s.db || !Prepare(s.db)) {
      if (!s.openFailing)
        Log::Error("the preference store {} could not be opened; {} unsaved changes are kept in memory", file,
                   s.dirty.size());
      s.openFailing = true;
      Close();
      return;
    }
    s.openFailing = false;
  }
  const int rc = Commit(s.db, s.values, s.dirty, s.clearAll);
  if (rc == SQLITE_OK) {
    s.dirty.clear();
    s.clearAll = false;
    s.saveFailing = false;
    return;
  }
  if (IsDamage(rc)) {
    // Memory holds the whole store, so a fresh file with it loses nothing.
    Log::Warn("the preference store {} was damaged: all {} values were kept, the damaged file is {}.damaged", file,
              s.values.size(), file);
    Rebuild(file);
    return;
  }
  if (!s.saveFailing)
    Log::Error("the preferences could not be saved to {}: {}; the changes are kept for the next save", file,
               sqlite3_errstr(rc));
  s.saveFailing = true;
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

void PlayerPrefs::ForgetUnsaved() {
  Store& s = S();
  Close();
  s.loaded = false;
  s.values.clear();
  s.dirty.clear();
  s.clearAll = false;
  s.saveFailing = false;
  s.openFailing = false;
}

}  // namespace engine
