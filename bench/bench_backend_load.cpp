// The backend under many players at once, on loopback: the embedded backend (each client thread
// with its own connection to one SQLite file, as processes on one machine share it), and one and
// two morvi-server processes on one PostgreSQL database (a throw-away cluster of the program's
// own, fsync on). N simulated players (MORVI_LOAD_PLAYERS, 1000) are driven by C client threads
// (MORVI_LOAD_CLIENTS, 32) for R rounds (MORVI_LOAD_ROUNDS, 4) or at most MORVI_LOAD_SECONDS (60):
// a social login each, then per round a data write, a star push, a leaderboard read and, in the
// first two rounds, a life sent to a friend. Printed: requests per second and the 50th, 99th and
// 99.9th latency percentiles in milliseconds. Afterwards the store is read back: every accepted
// life arrived once ("lost", "doubled"), every star total is the sum of its accepted pushes and
// every level the last accepted write ("wrong"); all three must be 0.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "bench/ServerProcess.h"
#include "server/core/Backend.h"
#include "server/core/Secrets.h"
#include "server/core/SqliteStorage.h"
#include "server/postgres/PostgresStorage.h"
#include "server/postgres/ScratchCluster.h"
#include "server/social/SocialGraph.h"

namespace {

namespace fs = std::filesystem;
using server::Answer;
using server::Json;
using server::Request;
using Clock = std::chrono::steady_clock;

constexpr const char* kStars = "TotalStars";

// Where the requests go: one call per client thread at a time.
class Target {
 public:
  virtual ~Target() = default;
  virtual Answer Call(int client, const Request& r) = 0;
  // The store, read back after the run.
  virtual std::unique_ptr<server::Storage> Reader() = 0;
};

class Embedded : public Target {
 public:
  Embedded(const fs::path& folder, const std::string& socialFile, int clients)
      : file_((folder / "backend.db").string()) {
    for (int i = 0; i < clients; ++i) {
      auto c = std::make_unique<Client>();
      c->storage = std::make_unique<server::SqliteStorage>(file_);
      c->social = std::make_unique<server::SocialGraph>(socialFile);
      c->backend = std::make_unique<server::Backend>(*c->storage, c->social.get(), server::BackendSettings{});
      clients_.push_back(std::move(c));
    }
  }
  Answer Call(int client, const Request& r) override { return clients_[client]->backend->Handle(r); }
  std::unique_ptr<server::Storage> Reader() override { return std::make_unique<server::SqliteStorage>(file_); }

 private:
  struct Client {
    std::unique_ptr<server::SqliteStorage> storage;
    std::unique_ptr<server::SocialGraph> social;
    std::unique_ptr<server::Backend> backend;
  };
  std::string file_;
  std::vector<std::unique_ptr<Client>> clients_;
};

class Servers : public Target {
 public:
  Servers(const std::string& db, const std::string& socialFile, int servers, int clients) : db_(db) {
    // Each server has workers enough for every connection that comes its way.
    const int workers = clients / servers + 4;
    for (int i = 0; i < servers; ++i)
      processes_.push_back(std::make_unique<morvi_bench::ServerProcess>(db, socialFile, workers));
    for (int i = 0; i < clients; ++i) {
      http_.push_back(std::make_unique<morvi_bench::HttpCaller>(processes_[i % servers]->url()));
    }
  }
  Answer Call(int client, const Request& r) override { return http_[client]->Post("/v1/backend", r); }
  std::unique_ptr<server::Storage> Reader() override { return std::make_unique<server::PostgresStorage>(db_); }

 private:
  std::string db_;
  std::vector<std::unique_ptr<morvi_bench::ServerProcess>> processes_;
  std::vector<std::unique_ptr<morvi_bench::HttpCaller>> http_;
};

struct Player {
  std::string user, id, session, token;
  int level = 0;            // the last accepted level write
  int64_t stars = 0;        // the sum of accepted star pushes
  std::set<int> livesSent;  // friends (player numbers) whose life the backend accepted
};

void BM_BackendLoad(benchmark::State& state) {
  const int servers = static_cast<int>(state.range(0));
  const int players = morvi_bench::EnvInt("MORVI_LOAD_PLAYERS", 1000);
  const int clients = std::max(1, morvi_bench::EnvInt("MORVI_LOAD_CLIENTS", 32));
  const int rounds = morvi_bench::EnvInt("MORVI_LOAD_ROUNDS", 4);
  const auto limit = std::chrono::seconds(morvi_bench::EnvInt("MORVI_LOAD_SECONDS", 60));

  for (auto _ : state) {
    state.PauseTiming();
    const fs::path folder = fs::temp_directory_path() / ("morvi-load-" + server::RandomHex(6));
    fs::create_directories(folder);
    const std::string socialFile = (folder / "social.db").string();
    std::vector<Player> ps(players);
    {
      // The social network: a ring of friends, a token for each player.
      server::SocialGraph graph(socialFile);
      for (int i = 0; i < players; ++i) {
        ps[i].user = "u" + std::to_string(i);
        graph.PutUser(ps[i].user, "Player " + std::to_string(i));
      }
      for (int i = 0; i < players; ++i) {
        graph.MakeFriends(ps[i].user, ps[(i + 1) % players].user);
        ps[i].token = graph.IssueToken(ps[i].user);
      }
    }
    std::unique_ptr<server::ScratchCluster> cluster;
    std::unique_ptr<Target> target;
    if (servers == 0) {
      target = std::make_unique<Embedded>(folder, socialFile, clients);
    } else {
      cluster = std::make_unique<server::ScratchCluster>(morvi_bench::EnvInt("MORVI_LOAD_DURABLE", 1) != 0);
      { server::PostgresStorage schema(cluster->ConnInfo()); }
      target = std::make_unique<Servers>(cluster->ConnInfo(), socialFile, servers, clients);
    }
    state.ResumeTiming();

    std::mutex latMutex;
    std::vector<double> latencies;
    std::atomic<long> errors{0};
    const auto start = Clock::now();
    std::map<std::string, int> failures;  // by error code
    auto timed = [&](int client, const Request& r, std::vector<double>& mine) {
      const auto t0 = Clock::now();
      Answer a = target->Call(client, r);
      mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (!a.ok) {
        std::lock_guard lock(latMutex);
        ++failures[r.op + ":" + a.error];
      }
      return a;
    };
    std::barrier loggedIn(clients);  // every player has an id before anyone sends a life
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
      threads.emplace_back([&, c] {
        std::vector<double> mine;
        for (int i = c; i < players; i += clients) {
          Answer a = timed(
              c, Request{"LoginWithSocial", "", Json{{"accessToken", ps[i].token}, {"createAccount", true}}}, mine);
          if (!a.ok) {
            ++errors;
            continue;
          }
          ps[i].id = a.value["playerId"];
          ps[i].session = a.value["sessionTicket"];
        }
        loggedIn.arrive_and_wait();
        for (int r = 0; r < rounds && Clock::now() - start < limit; ++r) {
          for (int i = c; i < players; i += clients) {
            Player& p = ps[i];
            if (p.session.empty()) continue;
            const int level = r + 1;
            if (timed(c, Request{"UpdateUserData", p.session, Json{{"data", {{"Level_Max", std::to_string(level)}}}}},
                      mine)
                    .ok) {
              p.level = level;
            } else {
              ++errors;
            }
            const int64_t push = 1 + (i + r) % 3;
            if (p.stars + push <= 3 * p.level) {
              if (timed(c,
                        Request{"UpdatePlayerStatistics", p.session, Json{{"name", kStars}, {"value", p.stars + push}}},
                        mine)
                      .ok) {
                p.stars += push;
              } else {
                ++errors;
              }
            }
            if (!timed(c, Request{"GetLeaderboard", p.session, Json{{"name", kStars}, {"start", 0}, {"max", 10}}}, mine)
                     .ok) {
              ++errors;
            }
            if (r < 2) {
              const int friendNo = r == 0 ? (i + 1) % players : (i + players - 1) % players;
              const std::string& friendId = ps[friendNo].id;
              if (!friendId.empty() &&
                  timed(c,
                        Request{"ExecuteFunction", p.session,
                                Json{{"request", "AppendLifeSender"}, {"args", {{"friendId", friendId}}}}},
                        mine)
                      .ok) {
                p.livesSent.insert(friendNo);
              } else {
                ++errors;
              }
            }
          }
        }
        std::lock_guard lock(latMutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
      });
    }
    for (auto& t : threads) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.PauseTiming();

    // Read the store back: lives, stars, levels.
    auto reader = target->Reader();
    long lost = 0, doubled = 0, wrong = 0;
    std::map<std::string, int> number;
    for (int i = 0; i < players; ++i) number[ps[i].id] = i;
    std::map<std::string, int64_t> stored;
    for (const auto& row : reader->StatisticRows(kStars)) stored[row.playerId] = row.value;
    for (int i = 0; i < players; ++i) {
      if (ps[i].id.empty()) continue;
      std::map<int, int> arrived;
      const std::string list = reader->DataValue(ps[i].id, "Free_Lives_From_Friends").value_or("");
      size_t from = 0;
      while (from < list.size()) {
        size_t comma = list.find(',', from);
        if (comma == std::string::npos) comma = list.size();
        if (auto it = number.find(list.substr(from, comma - from)); it != number.end()) ++arrived[it->second];
        from = comma + 1;
      }
      for (int j = 0; j < players; ++j) {
        if (!ps[j].livesSent.count(i)) continue;
        const int n = arrived[j];
        if (n == 0) ++lost;
        if (n > 1) ++doubled;
        arrived.erase(j);
      }
      for (const auto& [sender, n] : arrived) doubled += n;  // arrived without an accepted send
      if (stored[ps[i].id] != ps[i].stars) ++wrong;
      if (std::to_string(ps[i].level) != reader->DataValue(ps[i].id, "Level_Max").value_or("0")) ++wrong;
    }
    reader.reset();
    target.reset();
    cluster.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
    state.ResumeTiming();

    std::sort(latencies.begin(), latencies.end());
    auto pct = [&](double q) {
      return latencies.empty() ? 0.0
                               : latencies[std::min(latencies.size() - 1, static_cast<size_t>(q * latencies.size()))];
    };
    state.counters["players"] = players;
    state.counters["clients"] = clients;
    state.counters["requests"] = static_cast<double>(latencies.size());
    state.counters["req_per_s"] = latencies.size() / seconds;
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["p999_ms"] = pct(0.999);
    state.counters["errors"] = static_cast<double>(errors);
    state.counters["lost"] = static_cast<double>(lost);
    state.counters["doubled"] = static_cast<double>(doubled);
    state.counters["wrong"] = static_cast<double>(wrong);
    std::string label;
    for (const auto& [what, n] : failures) label += (label.empty() ? "" : " ") + what + "=" + std::to_string(n);
    state.SetLabel(label);
    if (lost || doubled || wrong) state.SkipWithError("the store lost, doubled or changed an accepted write");
  }
}

// 0: the embedded backend; 1 and 2: that many morvi-server processes on one database.
BENCHMARK(BM_BackendLoad)
    ->ArgName("servers")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
