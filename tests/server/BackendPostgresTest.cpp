#include <algorithm>
#include <atomic>
#include <thread>

#include "server/core/Secrets.h"
#include "server/postgres/PostgresStorage.h"
#include "server/postgres/ScratchCluster.h"
#include "tests/server/BackendBehaviour.h"

namespace server::testing {

namespace {
// Each case gets an empty schema of its own (named after its folder) in the one cluster this
// program starts.
std::unique_ptr<Storage> InSchemaOf(const std::filesystem::path& folder) {
  return std::make_unique<PostgresStorage>(ScratchCluster::Shared().SchemaFor(folder.string()));
}
}  // namespace

INSTANTIATE_TEST_SUITE_P(Postgres, BackendBehaviour,
                         ::testing::Values(StorageKind{"Postgres", InSchemaOf},
                                           StorageKind{"PostgresOverHttp", InSchemaOf, true}),
                         [](const auto& info) { return info.param.name; });

namespace {
Answer DeviceLogin(Backend& b, const std::string& device) {
  return b.Handle(Request{"LoginWithCustomID", "", Json{{"customId", device}, {"createAccount", true}}});
}
}  // namespace

TEST(PostgresStorage, SchemaIsMadeOnceAndANewerOneIsRefused) {
  const std::string conn = ScratchCluster::Shared().FreshSchema();
  std::string session;
  {
    PostgresStorage storage(conn);
    Backend backend(storage, nullptr, BackendSettings{});
    Answer a = DeviceLogin(backend, "dev");
    ASSERT_TRUE(a.ok) << a.reason;
    session = a.value["sessionTicket"];
    ASSERT_TRUE(backend.Handle(Request{"UpdateUserData", session, Json{{"data", {{"Level_Max", "7"}}}}}).ok);
  }
  {
    PostgresStorage again(conn);  // a second start upgrades nothing and keeps every row
    auto rows = again.connection().Query("SELECT version FROM schema_version").rows;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(PgConnection::Number(rows[0][0]), PostgresStorage::SchemaVersion());
    Backend backend(again, nullptr, BackendSettings{});
    Answer data = backend.Handle(Request{"GetUserData", session, {}});
    ASSERT_TRUE(data.ok);
    EXPECT_EQ(data.value["data"]["Level_Max"], "7");
    again.connection().Query("UPDATE schema_version SET version = version + 1");
  }
  EXPECT_THROW(PostgresStorage{conn}, StorageError);
}

// Two servers starting at once on an empty database make the schema once between them.
TEST(PostgresStorage, ConcurrentStartsUpgradeOnce) {
  const std::string conn = ScratchCluster::Shared().FreshSchema();
  std::vector<std::thread> starts;
  std::atomic<int> failures{0};
  for (int i = 0; i < 4; ++i) {
    starts.emplace_back([&] {
      try {
        PostgresStorage s(conn);
      } catch (const StorageError&) {
        ++failures;
      }
    });
  }
  for (auto& t : starts) t.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(PostgresStorage(conn).connection().Query("SELECT COUNT(*) FROM schema_version").rows[0][0], "1");
}

// Text that SQL would read as code stays data, and a NUL byte is refused rather than cut.
TEST(PostgresStorage, ValuesStayDataAndNulIsRefused) {
  PostgresStorage storage(ScratchCluster::Shared().FreshSchema());
  const std::string sly = "x'); DROP TABLE player_data; --";
  storage.SetData("p1", "k", sly);
  EXPECT_EQ(storage.DataValue("p1", "k"), sly);
  EXPECT_THROW(storage.SetData("p1", "k", std::string("ab\0cd", 5)), StorageError);
  EXPECT_EQ(storage.DataValue("p1", "k"), sly);
}

// A transaction that throws leaves nothing behind; one that returns false neither.
TEST(PostgresStorage, FailedWorkRollsBack) {
  PostgresStorage storage(ScratchCluster::Shared().FreshSchema());
  EXPECT_THROW(storage.Atomically([&]() -> bool {
    storage.SetData("p", "a", std::string("1"));
    throw StorageError("midway");
  }),
               StorageError);
  EXPECT_FALSE(storage.Atomically([&] {
    storage.SetData("p", "b", std::string("2"));
    return false;
  }));
  EXPECT_TRUE(storage.Data("p").empty());
  EXPECT_TRUE(storage.Atomically([&] {
    storage.SetData("p", "c", std::string("3"));
    return true;
  }));
  EXPECT_EQ(storage.DataValue("p", "c"), "3");
}

// Concurrent life sends to one friend from many connections: every accepted one is in the
// friend's list once, the read-modify-write of the list loses none.
TEST(PostgresStorage, ConcurrentAppendsLoseNothing) {
  const std::string conn = ScratchCluster::Shared().FreshSchema();
  constexpr int kWriters = 6, kEach = 10;
  { PostgresStorage init(conn); }
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      PostgresStorage s(conn);
      for (int i = 0; i < kEach; ++i) {
        s.Atomically([&] {
          std::string v = s.DataValue("friend", "list").value_or("");
          v += (v.empty() ? "" : ",") + std::to_string(w * kEach + i);
          s.SetData("friend", "list", v);
          return true;
        });
      }
    });
  }
  for (auto& t : writers) t.join();
  const std::string list = PostgresStorage(conn).DataValue("friend", "list").value_or("");
  EXPECT_EQ(std::count(list.begin(), list.end(), ',') + 1, kWriters * kEach);
}

// The database restarted under a running storage: a request in the gap fails as a storage
// failure, the next one after the restart works on a new connection.
TEST(PostgresStorage, ReconnectsAfterTheDatabaseRestarts) {
  auto& cluster = ScratchCluster::Shared();
  PostgresStorage storage(cluster.FreshSchema());
  Backend backend(storage, nullptr, BackendSettings{});
  Answer a = DeviceLogin(backend, "dev");
  ASSERT_TRUE(a.ok);
  const std::string session = a.value["sessionTicket"];
  cluster.Stop();
  Answer during = backend.Handle(Request{"UpdateUserData", session, Json{{"data", {{"Level_Max", "3"}}}}});
  cluster.Start();
  EXPECT_FALSE(during.ok);
  EXPECT_EQ(during.error, errors::kStorageFailed);
  Answer after = backend.Handle(Request{"UpdateUserData", session, Json{{"data", {{"Level_Max", "4"}}}}});
  EXPECT_TRUE(after.ok) << after.reason;
  EXPECT_EQ(storage.DataValue(a.value["playerId"], "Level_Max"), "4");
}

}  // namespace server::testing
