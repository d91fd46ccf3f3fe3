#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "support/ScopedEnv.h"
#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public morvi_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    dir_ = morvi_test::TempDir(std::string("prefs-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    file_ = dir_ + "/prefs.db";
    PlayerPrefs::ForgetUnsaved();
    PlayerPrefs::SetPath(file_);
    Log::SetSink([this](LogLevel level, const std::string& line) {
      if (level >= LogLevel::Warn) warnings_.push_back(line);
    });
  }
  void TearDown() override {
    Log::SetSink({});
    PlayerPrefs::ForgetUnsaved();
    WorldTest::TearDown();
  }

  // The end of the process: what was not saved is gone, the next use reads the file again.
  static void Restart() { PlayerPrefs::ForgetUnsaved(); }

  // Runs `body` in a child process that ends right after it, without any clean-up, and gives its
  // exit status. The parent's store is closed first, so no connection crosses the fork.
  static int InChildProcess(const std::function<void()>& body) {
    PlayerPrefs::ForgetUnsaved();
    const pid_t pid = ::fork();
    if (pid == 0) {
      body();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int WarningsContaining(const std::string& word) const {
    int n = 0;
    for (const auto& w : warnings_) n += w.find(word) != std::string::npos;
    return n;
  }

  std::string dir_;
  std::string file_;
  std::vector<std::string> warnings_;
};

std::string BigValue(int i) { return fmt::format("value-{:04}-", i) + std::string(200, 'x'); }

constexpr std::size_t kPage = 4096;  // SQLite's default page size

// Fills one page of a database file (numbered from 1) with bytes that are no page at all.
void OverwritePage(const std::string& file, int page) {
  std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(std::streamoff(std::size_t(page - 1) * kPage));
  f << std::string(kPage, '\x5a');
}

}  // namespace

TEST_F(PrefsTest, EachGetterReadsOnlyValuesOfItsOwnKind) {
  PlayerPrefs::SetInt("int", -42);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetFloat("float", 0.1f);
  PlayerPrefs::SetString("string", "Zoë; a,b=\"c\"\n");
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetString("zero byte", std::string("a\0b", 3));
  // A key written with another kind takes that kind.
  PlayerPrefs::SetInt("changed", 1);
  PlayerPrefs::SetString("changed", "now a text");

  for (const char* phase : {"in memory", "after a restart"}) {
    SCOPED_TRACE(phase);
    EXPECT_EQ(PlayerPrefs::GetInt("int", 7), -42);
    EXPECT_EQ(PlayerPrefs::GetInt("min", 7), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("float", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("string", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("float", 9.f), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("int", 9.f), 9.f);
    EXPECT_EQ(PlayerPrefs::GetFloat("string", 9.f), 9.f);
    EXPECT_EQ(PlayerPrefs::GetString("string", "d"), "Zoë; a,b=\"c\"\n");
    EXPECT_EQ(PlayerPrefs::GetString("empty", "d"), "");
    EXPECT_EQ(PlayerPrefs::GetString("zero byte", "d"), std::string("a\0b", 3));
    EXPECT_EQ(PlayerPrefs::GetString("int", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetString("changed", "d"), "now a text");
    EXPECT_EQ(PlayerPrefs::GetInt("changed", 7), 7);
    PlayerPrefs::Save();
    Restart();
  }
}

TEST_F(PrefsTest, FloatsKeepTheirExactValueAcrossARestart) {
  const float values[] = {-0.f,
                          1e-45f,
                          3.4028235e38f,
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::nanf("")};
  for (int i = 0; i < int(std::size(values)); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), values[i]);
  PlayerPrefs::Save();
  Restart();
  for (int i = 0; i < int(std::size(values)); ++i) {
    const float got = PlayerPrefs::GetFloat("f" + std::to_string(i), 5.f);
    if (std::isnan(values[i])) {
      EXPECT_TRUE(std::isnan(got)) << i;
    } else {
      EXPECT_EQ(got, values[i]) << i;
      EXPECT_EQ(std::signbit(got), std::signbit(values[i])) << i;
    }
  }
}

// Each case writes in a child process that then ends abruptly; the parent reads a fresh store.
TEST_F(PrefsTest, WritesReachTheFileAtSaveCommitFrameEndPauseAndQuitOnly) {
  struct Case {
    const char* name;
    std::function<void()> end;
    bool kept;
  } cases[] = {
      {"Save", [] { PlayerPrefs::Save(); }, true},
      {"Commit", [] { PlayerPrefs::Commit(); }, true},
      {"end of frame", [] { World::Get().Step(1.f / 60); }, true},
      {"pause", [] { World::Get().Pause(true); }, true},
      {"quit", [] { World::Get().Quit(); }, true},
      {"nothing", [] {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::SetPath(dir_ + "/" + c.name + ".db");
    PlayerPrefs::SetInt("lives", 1);
    PlayerPrefs::SetString("gone", "soon");
    PlayerPrefs::Save();

    const int status = InChildProcess([&] {
      PlayerPrefs::SetInt("lives", 5);
      PlayerPrefs::SetFloat("volume", 0.25f);
      PlayerPrefs::SetString("name", "Zoë");
      PlayerPrefs::DeleteKey("gone");
      c.end();
    });
    ASSERT_EQ(status, 0);

    EXPECT_EQ(PlayerPrefs::GetInt("lives"), c.kept ? 5 : 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", -1.f), c.kept ? 0.25f : -1.f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), c.kept ? "Zoë" : "");
    EXPECT_EQ(PlayerPrefs::HasKey("gone"), !c.kept);
    Restart();
  }
}

// A scratch store (a headless run's, removed at its end) commits as any store does, so what a
// run wrote is read back, but keeps neither a write-ahead log nor a last good copy; the player's
// own store keeps both.
TEST_F(PrefsTest, AScratchStoreCommitsButKeepsNoLogNorLastGoodCopy) {
  struct Durable {
    ~Durable() { PlayerPrefs::SetScratch(false); }
  } durable;
  for (const bool scratch : {true, false}) {
    SCOPED_TRACE(scratch ? "scratch" : "durable");
    PlayerPrefs::SetScratch(scratch);
    const std::string file = dir_ + (scratch ? "/scratch.db" : "/durable.db");
    PlayerPrefs::SetPath(file);
    PlayerPrefs::SetInt("lives", 1);
    PlayerPrefs::Save();
    ASSERT_EQ(InChildProcess([] {
                PlayerPrefs::SetInt("lives", 5);
                PlayerPrefs::Commit();
              }),
              0);
    EXPECT_EQ(PlayerPrefs::GetInt("lives"), 5);
    EXPECT_EQ(fs::exists(file + ".lastgood"), !scratch);
    EXPECT_EQ(fs::exists(file + "-wal"), !scratch);
    Restart();
  }
}

// A commit group holds every save asked for inside it, the frame's own included, until its end.
TEST_F(PrefsTest, ACommitGroupReachesTheFileWholeAtItsEndOnly) {
  PlayerPrefs::SetInt("coins", 10);
  PlayerPrefs::Save();
  const int died = InChildProcess([] {
    PlayerPrefs::CommitGroup outer;
    PlayerPrefs::SetInt("coins", 1210);
    PlayerPrefs::Save();
    {
      PlayerPrefs::CommitGroup inner;
      PlayerPrefs::SetString("journal", "credited");
      PlayerPrefs::Commit();
    }
    World::Get().Step(1.f / 60);
    ::_exit(0);  // the process ends before the outer group does
  });
  ASSERT_EQ(died, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
  EXPECT_FALSE(PlayerPrefs::HasKey("journal"));
  Restart();
  const int done = InChildProcess([] {
    PlayerPrefs::CommitGroup group;
    PlayerPrefs::SetInt("coins", 1210);
    PlayerPrefs::SetString("journal", "credited");
    PlayerPrefs::Save();
  });
  ASSERT_EQ(done, 0);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1210);
  EXPECT_EQ(PlayerPrefs::GetString("journal"), "credited");
}

TEST_F(PrefsTest, UnsavedChangesLeaveTheSavedValuesIntact) {
  struct Case {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"writes and deletions",
       [] {
         PlayerPrefs::SetInt("a", 2);
         PlayerPrefs::SetString("b", "changed");
         PlayerPrefs::DeleteKey("c");
         PlayerPrefs::SetInt("new", 3);
       }},
      {"delete all", [] { PlayerPrefs::DeleteAll(); }},
      {"delete all and rewrite",
       [] {
         PlayerPrefs::DeleteAll();
         PlayerPrefs::SetInt("a", 9);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "saved");
    PlayerPrefs::SetFloat("c", 2.5f);
    PlayerPrefs::Save();
    c.change();
    PlayerPrefs::ForgetUnsaved();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "saved");
    EXPECT_EQ(PlayerPrefs::GetFloat("c"), 2.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));
  }
}

TEST_F(PrefsTest, DeleteKeyDeleteAllAndHasKey) {
  PlayerPrefs::SetInt("i", 1);
  PlayerPrefs::SetFloat("f", 1.f);
  PlayerPrefs::SetString("s", "");
  EXPECT_TRUE(PlayerPrefs::HasKey("i"));
  EXPECT_TRUE(PlayerPrefs::HasKey("f"));
  EXPECT_TRUE(PlayerPrefs::HasKey("s"));  // an empty text is still a value
  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
  PlayerPrefs::Save();

  PlayerPrefs::DeleteKey("i");
  PlayerPrefs::DeleteKey("missing");
  EXPECT_FALSE(PlayerPrefs::HasKey("i"));
  EXPECT_EQ(PlayerPrefs::GetInt("i", -1), -1);
  PlayerPrefs::Save();
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("i"));
  EXPECT_TRUE(PlayerPrefs::HasKey("f"));

  // Written again after DeleteAll in the same frame: only that survives.
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("f"));
  PlayerPrefs::SetString("s", "back");
  World::Get().Step(1.f / 60);
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("f"));
  EXPECT_EQ(PlayerPrefs::GetString("s"), "back");
}

TEST_F(PrefsTest, AFailedSaveKeepsItsChangesForTheNextOne) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::Save();

  // Another writer holds the file's write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  PlayerPrefs::SetInt("a", 2);
  PlayerPrefs::SetInt("b", 3);
  PlayerPrefs::Save();
  World::Get().Step(1.f / 60);  // fails again, logged once
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  World::Get().Step(1.f / 60);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("b"), 3);
}

TEST_F(PrefsTest, ALockHeldElsewhereIsWaitedOutFrameByFrameAndSaidAsWaiting) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::SaveStatus(), PlayerPrefs::Status::Saved);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // The game goes on writing for five seconds of frames while the lock lasts.
  PlayerPrefs::SetInt("a", 2);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(PlayerPrefs::SaveStatus(), PlayerPrefs::Status::Waiting);
  const int before = WarningsContaining("could not be saved");
  for (int i = 0; i < 300; ++i) {
    PlayerPrefs::SetInt("frame", i);
    World::Get().Step(1.f / 60);
  }
  EXPECT_EQ(PlayerPrefs::SaveStatus(), PlayerPrefs::Status::Waiting);
  EXPECT_NEAR(PlayerPrefs::UnsavedFor(), 5.0, 0.1);
  EXPECT_EQ(WarningsContaining("could not be saved"), before);  // said once
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The lock gone, a save within the longest gap (64 frames) reaches the file.
  for (int i = 0; i < 70 && !PlayerPrefs::Saved(); ++i) World::Get().Step(1.f / 60);
  EXPECT_TRUE(PlayerPrefs::Saved());
  EXPECT_EQ(PlayerPrefs::UnsavedFor(), 0);
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
  EXPECT_EQ(PlayerPrefs::GetInt("frame"), 299);
}

TEST_F(PrefsTest, TheSaveAtExitLeavesTheWholeStoreInTheFileItself) {
  for (int i = 0; i < 50; ++i) PlayerPrefs::SetString("k" + std::to_string(i), std::string(200, 'x'));
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("last", 7);
  World::Get().Step(1.f / 60);
  ASSERT_TRUE(PlayerPrefs::SaveAtExit());
  // The process ends without closing the store: a copy of the file alone holds everything.
  const std::string copy = dir_ + "/copy/prefs.db";
  fs::create_directories(dir_ + "/copy");
  fs::copy_file(file_, copy);
  EXPECT_EQ(fs::exists(file_ + "-wal") ? fs::file_size(file_ + "-wal") : 0u, 0u);
  PlayerPrefs::SetPath(copy);
  EXPECT_EQ(PlayerPrefs::GetInt("last"), 7);
  EXPECT_EQ(PlayerPrefs::GetString("k49"), std::string(200, 'x'));
}

TEST_F(PrefsTest, AStoreLeftEmptyBesideItsLastGoodCopyIsRestoredFromItAndSaysSo) {
  PlayerPrefs::SetInt("coins", 900);
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  ASSERT_TRUE(fs::exists(file_ + ".lastgood"));
  for (const char* suffix : {"-wal", "-shm"}) fs::remove(file_ + suffix);
  std::ofstream(file_, std::ios::trunc).close();  // cut to nothing
  std::vector<std::string> errors;
  Log::SetSink([&](LogLevel level, const std::string& line) {
    if (level >= LogLevel::Error) errors.push_back(line);
  });
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 900);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("last good copy"), std::string::npos);
  // Written back to the file: the next start needs no copy and says nothing.
  Restart();
  fs::remove(file_ + ".lastgood");
  errors.clear();
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 900);
  EXPECT_TRUE(errors.empty());
  // A store emptied on purpose keeps its table: nothing comes back, even from a copy that still
  // holds the values (the frame's commit does not refresh it).
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::DeleteAll();
  World::Get().Step(1.f / 60);
  ASSERT_TRUE(PlayerPrefs::Saved());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PrefsTest, ADamagedFileOpensWithWhatCouldBeRead) {
  constexpr int kCount = 400;
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> damage;
    int atLeastKept;
  } cases[] = {
      {"not a database",
       [](const std::string& file) {
         std::ofstream(file, std::ios::binary | std::ios::trunc) << "this is no database, just some text\n";
       },
       0},
      {"one unreadable page of values",
       [](const std::string& file) {
         const std::size_t at = ReadFile(file)->find("value-0200-");
         ASSERT_NE(at, std::string::npos);
         OverwritePage(file, int(at / kPage) + 1);
       },
       kCount * 3 / 4},
      // Damage that a scan of the values does not run into: nothing is lost, the file is still
      // replaced, so that no later write runs into it.
      {"one unreadable page of the key index",
       [](const std::string& file) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         sqlite3_stmt* st = nullptr;
         ASSERT_EQ(sqlite3_prepare_v2(db,
                                      "SELECT pageno FROM dbstat WHERE name LIKE 'sqlite_autoindex_prefs%' "
                                      "AND pagetype = 'leaf' LIMIT 1",
                                      -1, &st, nullptr),
                   SQLITE_OK);
         ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
         const int page = sqlite3_column_int(st, 0);
         sqlite3_finalize(st);
         sqlite3_close(db);
         OverwritePage(file, page);
       },
       kCount},
      // Cut inside a page: the rows of the partial page are not handed out with zeros in them.
      {"cut in half", [](const std::string& file) { fs::resize_file(file, fs::file_size(file) / 2); }, kCount / 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir_ + "/" + c.name + ".db";
    PlayerPrefs::SetPath(file);
    for (int i = 0; i < kCount; ++i) PlayerPrefs::SetString("key" + std::to_string(i), BigValue(i));
    PlayerPrefs::Save();
    Restart();  // closing the last connection folds the write-ahead log into the file
    ASSERT_FALSE(fs::exists(file + "-wal"));
    c.damage(file);
    const std::string damagedBytes = *ReadFile(file);
    warnings_.clear();

    int kept = 0;
    for (int i = 0; i < kCount; ++i) {
      const std::string key = "key" + std::to_string(i);
      if (!PlayerPrefs::HasKey(key)) continue;
      ++kept;
      EXPECT_EQ(PlayerPrefs::GetString(key), BigValue(i)) << key;
    }
    EXPECT_GE(kept, c.atLeastKept);
    EXPECT_EQ(WarningsContaining("damaged"), 1);
    ASSERT_TRUE(fs::exists(file + ".damaged"));
    EXPECT_EQ(*ReadFile(file + ".damaged"), damagedBytes);

    // The fresh store holds what was kept and takes new writes; it opens without complaint.
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Save();
    Restart();
    warnings_.clear();
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
    int keptAgain = 0;
    for (int i = 0; i < kCount; ++i) keptAgain += PlayerPrefs::HasKey("key" + std::to_string(i));
    EXPECT_EQ(keptAgain, kept);
    EXPECT_TRUE(warnings_.empty());
    Restart();
  }
}

TEST_F(PrefsTest, TheDefaultFileIsInTheUsersDataFolder) {
  const std::string root = morvi_test::TempDir("prefs-data-folder");
  struct Case {
    std::optional<std::string> dataDir, xdg, home;
    std::string folder;
  } cases[] = {
      {root + "/own", root + "/xdg", root + "/home", root + "/own"},
      {std::nullopt, root + "/xdg", root + "/home", root + "/xdg/morvi"},
      {std::string(), std::string(), root + "/home", root + "/home/.local/share/morvi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    ScopedEnv env;
    env.Set("MORVI_DATA_DIR", c.dataDir);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    PlayerPrefs::SetPath("");
    EXPECT_EQ(PlayerPrefs::Path(), c.folder + "/prefs.db");
    PlayerPrefs::SetInt("here", 1);
    PlayerPrefs::Save();
    EXPECT_TRUE(fs::exists(c.folder + "/prefs.db"));
    PlayerPrefs::SetPath(file_);
  }
}
