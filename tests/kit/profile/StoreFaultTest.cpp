// The player's record through faults of the preference store it is kept in, each made as it
// happens on a device: another process holding the file, a full disk, a read-only data folder,
// and damage to the file (index, root page, a cut, a flipped bit). After each, the record read
// at the next start is the newest one that was written, or what could not be read is kept aside
// and the log says where; never a silent reset.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "kit/profile/UserUtils.h"
#include "tests/kit/profile/ProfileFixture.h"

using engine::PlayerPrefs;
namespace fs = std::filesystem;

namespace {

class StoreFault : public profile_test::ProfileFixture {
 protected:
  static void Exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
  }
  static std::string One(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      if (auto* t = sqlite3_column_text(st, 0)) out = reinterpret_cast<const char*>(t);
    sqlite3_finalize(st);
    return out;
  }
  static void Record(const std::string& id) {
    auto user = std::make_unique<CurrentUser>();
    user->userID = id;
    user->UpdateLevelStatistic(3, [](User::LevelStatistic& s) { s.bestScore = 700; });
    UserUtils::WriteProfileOnDevice(*user);
  }
  int Logged(const std::string& words) const {
    int n = 0;
    for (const auto& l : logged) n += l.find(words) != std::string::npos;
    return n;
  }
};

// Changes bytes of a file in place.
void Poke(const std::string& file, std::size_t at, const std::string& bytes) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(std::streamoff(at));
  f << bytes;
}

}  // namespace

TEST_F(StoreFault, TheNewestRecordOutlivesEveryFaultOfTheStore) {
  struct Case {
    const char* name;
    // Makes the fault on the closed store; `undo` (set by it) ends a fault that passes.
    std::function<void(const std::string& file, std::function<void()>& undo)> fault;
    const char* expectedId;
    const char* logSays;  // what the log says, naming the fault
  };
  sqlite3* holder = nullptr;
  rlimit oldLimit{};
  const Case cases[] = {
      {"locked by another process",
       [&](const std::string& file, std::function<void()>& undo) {
         ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
         Exec(holder, "PRAGMA locking_mode=EXCLUSIVE");
         Exec(holder, "BEGIN EXCLUSIVE");
         Exec(holder, "INSERT INTO prefs(key, kind, value) VALUES('other', 0, 1)");
         undo = [&] {
           Exec(holder, "ROLLBACK");
           sqlite3_close(holder);
         };
       },
       "newest", "it is in use by another process"},
      {"disk full",
       [&](const std::string&, std::function<void()>& undo) {
         // No file of this process may grow: as a full disk does, writes fail, reads work.
         signal(SIGXFSZ, SIG_IGN);
         getrlimit(RLIMIT_FSIZE, &oldLimit);
         rlimit none = oldLimit;
         none.rlim_cur = 0;
         setrlimit(RLIMIT_FSIZE, &none);
         undo = [&] {
           setrlimit(RLIMIT_FSIZE, &oldLimit);
           signal(SIGXFSZ, SIG_DFL);
         };
       },
       "newest", "it cannot be written"},
      {"index damage only the full check sees",
       [&](const std::string& file, std::function<void()>&) {
         // A newer row of the record that the key index does not know of, as an insert leaves it
         // when the index has lost the key.
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         Exec(db, "PRAGMA writable_schema=ON");
         const std::string root = One(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
         const std::string table = One(db, "SELECT sql FROM sqlite_schema WHERE name = 'prefs'");
         ASSERT_FALSE(root.empty());
         Exec(db,
              "UPDATE sqlite_schema SET sql = 'CREATE TABLE prefs (key TEXT NOT NULL, kind INTEGER NOT NULL, value)' "
              "WHERE name = 'prefs'");
         Exec(db, "DELETE FROM sqlite_schema WHERE name = 'sqlite_autoindex_prefs_1'");
         sqlite3_close(db);
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         auto user = std::make_unique<CurrentUser>();
         user->userID = "newer row";
         user->UpdateLevelStatistic(3, [](User::LevelStatistic& s) { s.bestScore = 700; });
         const std::string text = UserUtils::ToText(*user);
         sqlite3_stmt* st = nullptr;
         ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO prefs(key, kind, value) VALUES(?1, 2, ?2)", -1, &st, nullptr),
                   SQLITE_OK);
         for (auto [k, v] : {std::pair{std::string("currentUser"), text},
                             std::pair{std::string("currentUser@"), UserUtils::CheckSumText(text)}}) {
           sqlite3_reset(st);
           sqlite3_bind_text(st, 1, k.c_str(), -1, SQLITE_TRANSIENT);
           sqlite3_bind_text(st, 2, v.c_str(), -1, SQLITE_TRANSIENT);
           ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
         }
         sqlite3_finalize(st);
         Exec(db, "PRAGMA writable_schema=ON");
         Exec(db, "UPDATE sqlite_schema SET sql = '" + table + "' WHERE name = 'prefs'");
         Exec(db, "INSERT INTO sqlite_schema VALUES('index', 'sqlite_autoindex_prefs_1', 'prefs', " + root + ", NULL)");
         sqlite3_close(db);
         // The quick check passes such a file; only the full check finds the missing index entry.
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         EXPECT_EQ(One(db, "PRAGMA quick_check"), "ok");
         EXPECT_NE(One(db, "PRAGMA integrity_check"), "ok");
         sqlite3_close(db);
       },
       "newer row", "was damaged"},
      {"root page damage",
       [&](const std::string& file, std::function<void()>&) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         const int root = std::stoi(One(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'prefs'"));
         const int pageSize = std::stoi(One(db, "PRAGMA page_size"));
         // An interior page: the record lives on a leaf of its own, which stays whole.
         EXPECT_EQ(One(db, "SELECT pagetype FROM dbstat WHERE pageno = " + std::to_string(root)), "internal");
         sqlite3_close(db);
         Poke(file, std::size_t(root - 1) * std::size_t(pageSize), "\xff\xff");
       },
       "newest", "was damaged"},
      {"cut by one byte",
       [](const std::string& file, std::function<void()>&) { fs::resize_file(file, fs::file_size(file) - 1); },
       "newest", "was damaged"},
      {"a flipped bit in the record",
       [](const std::string& file, std::function<void()>&) {
         const std::string bytes = *engine::ReadFile(file);
         const std::size_t at = bytes.rfind("id=\"newest\"");
         ASSERT_NE(at, std::string::npos);
         Poke(file, at + 5, std::string(1, char(bytes[at + 5] ^ 0x04)));
       },
       "newest", "restored from the last good copy"},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir + "/" + c.name + "/prefs.db";
    PlayerPrefs::SetPath(file);
    Record("older");
    // Enough other values that the table spreads over several pages below an interior root.
    for (int i = 0; i < 200; ++i)
      PlayerPrefs::SetString("filler" + std::to_string(i), std::string(300, char('a' + i % 26)));
    Record("newest");
    PlayerPrefs::ForgetUnsaved();  // the game ends; the write-ahead log is folded into the file

    std::function<void()> undo;
    c.fault(file, undo);
    logged.clear();
    CaptureLog();
    auto user = UserUtils::ReadProfileFromDevice();
    EXPECT_EQ(user->userID, c.expectedId);
    EXPECT_EQ(user->GetScore(3), 700);
    EXPECT_EQ(Logged(c.logSays), 1) << testing::PrintToString(logged);
    EXPECT_EQ(Logged("the stored player record"), std::string(c.name) == "a flipped bit in the record" ? 1 : 0);
    // The game plays on and saves; once the fault has passed, the save reaches the file.
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Save();
    if (undo) undo();
    PlayerPrefs::SetInt("after", 2);
    PlayerPrefs::Save();
    engine::Log::SetSink({});

    // The next start reads the same record and the later save, with no complaint.
    PlayerPrefs::ForgetUnsaved();
    logged.clear();
    CaptureLog();
    EXPECT_EQ(UserUtils::ReadProfileFromDevice()->userID, c.expectedId);
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 2);
    EXPECT_TRUE(logged.empty()) << testing::PrintToString(logged);
    engine::Log::SetSink({});
    // What was damaged is kept.
    if (std::string(c.logSays) == "was damaged") {
      EXPECT_TRUE(fs::exists(file + ".damaged"));
    }
    PlayerPrefs::ForgetUnsaved();
  }
}

TEST_F(StoreFault, AReadOnlyDataFolderKeepsTheRecordAndSaysSo) {
  const std::string folder = dir + "/read-only";
  const std::string file = folder + "/prefs.db";
  PlayerPrefs::SetPath(file);
  Record("newest");
  PlayerPrefs::ForgetUnsaved();
  const std::string before = *engine::ReadFile(file);

  // As a player who may not write the folder (the tests run as the superuser, who may).
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
    int warnings = 0;
    engine::Log::SetSink([&](engine::LogLevel level, const std::string& line) {
      if (level >= engine::LogLevel::Warn && line.find("cannot be") != std::string::npos) ++warnings;
    });
    auto user = UserUtils::ReadProfileFromDevice();
    if (user->userID != "newest" || user->GetScore(3) != 700) _exit(11);
    for (int i = 0; i < 5; ++i) {
      PlayerPrefs::SetInt("after", i);
      PlayerPrefs::Save();
    }
    if (PlayerPrefs::GetInt("after") != 4) _exit(12);
    _exit(warnings == 1 ? 0 : 13);  // said once, at open
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The file is as it was: nothing was moved aside or replaced.
  EXPECT_EQ(*engine::ReadFile(file), before);
  EXPECT_FALSE(fs::exists(file + ".damaged"));
}
