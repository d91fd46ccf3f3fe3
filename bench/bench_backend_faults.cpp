// The backend server under faults, on loopback: writers keep writing records of two keys in one
// request ({"A": n, "B": n}, through the operator's data write, one transaction), retrying each
// write until it is acknowledged, while morvi-server is killed with SIGKILL 50 times
// (MORVI_FAULT_KILLS) and started again on the same port, and then PostgreSQL is restarted
// under them. Afterwards every record is read back: "lost" counts acknowledged writes that are
// not there, "half" records whose two keys differ; both must be 0. "client_failures" counts the
// failed attempts the writers saw and recovered from.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "bench/ServerProcess.h"
#include "server/core/Secrets.h"
#include "server/postgres/PostgresStorage.h"
#include "server/postgres/ScratchCluster.h"

namespace {

namespace fs = std::filesystem;
using server::Answer;
using server::Json;
using server::Request;

constexpr const char* kOperatorKey = "fault-run-operator-key";

void BM_BackendFaults(benchmark::State& state) {
  const int kills = morvi_bench::EnvInt("MORVI_FAULT_KILLS", 50);
  constexpr int kWriters = 4;
  for (auto _ : state) {
    const fs::path folder = fs::temp_directory_path() / ("morvi-faults-" + server::RandomHex(6));
    fs::create_directories(folder);
    const std::string social = (folder / "social.db").string();
    server::ScratchCluster cluster(true);
    const std::string db = cluster.ConnInfo();
    auto process = std::make_unique<morvi_bench::ServerProcess>(db, social, 8, 0, kOperatorKey);
    const int port = process->port();
    const std::string url = process->url();

    struct Writer {
      std::string id;
      std::atomic<long> acknowledged{0}, failures{0};
    } writers[kWriters];
    {
      morvi_bench::HttpCaller http(url);
      for (int i = 0; i < kWriters; ++i) {
        Answer a = http.Post("/v1/backend",
                             Request{"LoginWithCustomID", "",
                                     Json{{"customId", "writer-" + std::to_string(i)}, {"createAccount", true}}});
        if (!a.ok) {
          state.SkipWithError("the writers do not log in");
          return;
        }
        writers[i].id = a.value["playerId"];
      }
    }
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (auto& w : writers) {
      threads.emplace_back([&] {
        morvi_bench::HttpCaller http(url, 2);
        for (long n = 1; !stop; ++n) {
          const std::string v = std::to_string(n);
          Request r{"Operator.UpdateUserData", "",
                    Json{{"operatorKey", kOperatorKey}, {"playerId", w.id}, {"data", {{"A", v}, {"B", v}}}}};
          // The same write again until it is acknowledged: the client's part of recovering.
          while (!stop && !http.Post("/v1/backend", r).ok) {
            ++w.failures;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
          }
          if (!stop) w.acknowledged = n;
        }
      });
    }
    std::mt19937 random(47);
    int killed = 0, restartsFailed = 0;
    for (int k = 0; k < kills; ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 60));
      process->Kill();
      ++killed;
      for (int attempt = 0; attempt < 50; ++attempt) {
        try {
          process = std::make_unique<morvi_bench::ServerProcess>(db, social, 8, port, kOperatorKey);
          break;
        } catch (const std::exception&) {
          ++restartsFailed;
          std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
      }
    }
    // The database restarted under the writers.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    cluster.Stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    cluster.Start();
    const long before = writers[0].acknowledged;
    for (int spins = 0; spins < 1000 && writers[0].acknowledged < before + 20; ++spins) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const bool recovered = writers[0].acknowledged >= before + 20;
    stop = true;
    for (auto& t : threads) t.join();
    process.reset();

    server::PostgresStorage reader(db);
    long lost = 0, half = 0, acknowledged = 0, failures = 0;
    for (auto& w : writers) {
      const auto data = reader.Data(w.id);
      const long a = data.count("A") ? std::stol(data.at("A")) : 0;
      const long b = data.count("B") ? std::stol(data.at("B")) : 0;
      if (a != b) ++half;
      if (a < w.acknowledged) ++lost;
      acknowledged += w.acknowledged;
      failures += w.failures;
    }
    state.counters["kills"] = killed;
    state.counters["restart_retries"] = restartsFailed;
    state.counters["acknowledged"] = static_cast<double>(acknowledged);
    state.counters["client_failures"] = static_cast<double>(failures);
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["half"] = static_cast<double>(half);
    state.counters["recovered_after_db_restart"] = recovered ? 1 : 0;
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (lost || half || !recovered)
      state.SkipWithError("a write was lost or half written, or the server did not recover");
  }
}

BENCHMARK(BM_BackendFaults)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
