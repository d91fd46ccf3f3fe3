// The morvi-server program itself on the test cluster: killed with SIGKILL while an operator
// writes two-key records, and started again on its port, it has lost no acknowledged write and
// left no record half written; SIGTERM stops it cleanly. (bench_backend_faults does the same 50
// times and restarts the database too.)
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "server/core/Secrets.h"
#include "server/postgres/PostgresStorage.h"
#include "server/postgres/ScratchCluster.h"
#include "support/TestWorld.h"
#include "tests/support/ServerProcess.h"

namespace {

using server::Answer;
using server::Json;
using server::Request;

TEST(MorviServerProgram, KilledDuringWritesLosesNoAcknowledgedWrite) {
  constexpr const char* kKey = "program-test-operator-key";
  const std::string db = server::ScratchCluster::Shared().FreshSchema();
  const std::string social = morvi_test::TempDir("server-program") + "/social.db";
  auto process = std::make_unique<morvi_bench::ServerProcess>(db, social, 2, 0, kKey);
  const int port = process->port();
  std::string id;
  {
    morvi_bench::HttpCaller http(process->url());
    Answer a =
        http.Post("/v1/backend", Request{"LoginWithCustomID", "", Json{{"customId", "w"}, {"createAccount", true}}});
    ASSERT_TRUE(a.ok) << a.reason;
    id = a.value["playerId"];
  }
  std::atomic<long> acknowledged{0}, attempted{0}, failures{0};
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    morvi_bench::HttpCaller http(process->url(), 2);
    for (long n = 1; !stop; ++n) {
      const std::string v = std::to_string(n);
      Request r{"Operator.UpdateUserData", "",
                Json{{"operatorKey", kKey}, {"playerId", id}, {"data", {{"A", v}, {"B", v}}}}};
      attempted = n;
      while (!stop && !http.Post("/v1/backend", r).ok) {
        ++failures;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      if (!stop) acknowledged = n;
    }
  });
  for (int kill = 0; kill < 5; ++kill) {
    // Some writes go through between two kills.
    const long before = acknowledged;
    for (int i = 0; i < 20000 && acknowledged < before + 3; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    process->Kill();
    process = std::make_unique<morvi_bench::ServerProcess>(db, social, 2, port, kKey);
  }
  const long before = acknowledged;
  for (int i = 0; i < 20000 && acknowledged < before + 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  stop = true;
  writer.join();
  process->Stop();
  EXPECT_EQ(process->exitCode(), 0);

  EXPECT_GT(acknowledged.load(), 15);
  EXPECT_GT(failures.load(), 0);  // the writer saw the kills and went on
  auto data = server::PostgresStorage(db).Data(id);
  ASSERT_TRUE(data.count("A") && data.count("B"));
  EXPECT_EQ(data["A"], data["B"]);
  EXPECT_GE(std::stol(data["A"]), acknowledged.load());
  EXPECT_LE(std::stol(data["A"]), attempted.load());
}

}  // namespace
