#pragma once
// The backend over HTTP: every request of the backend (`server::Request` as JSON, see
// Messages.h) is a POST of its JSON to "/v1/backend", the social stand-in's calls to
// "/v1/social"; the body of the reply is the `Answer` as JSON. The server holds no per-player
// state: what it knows is in the storage, so several servers can share one database.
//
// A pool of threads serves the connections (a connection kept alive holds its thread until it
// has been idle for 2 s); for one request at a time each takes one of the workers' backends,
// which have a storage connection each. Statuses: 200 for an answer (also a
// refusal by the backend's rules), 400 for a body that breaks a bound or is no request, 413 for
// a body over the size bound, 503 when the storage failed (the client may try again), 404 for
// another path. A bad request touches nothing. Nothing that is logged holds a token, a secret or
// a body.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/core/Backend.h"
#include "server/http/RequestLimits.h"
#include "server/social/SocialService.h"

namespace httplib {
class Server;
}

namespace server {

struct HttpServerOptions {
  std::string host = "127.0.0.1";
  int port = 8480;      // 0: any free port (see BoundPort)
  int workers = 16;     // backends, each with a storage connection of its own
  int connections = 0;  // threads serving connections (a kept-alive one holds its thread); 0: 4 per worker, 32 at least
  RequestLimits limits;
};

class BackendHttpServer {
 public:
  using StorageFactory = std::function<std::unique_ptr<Storage>()>;

  // `social` (may be none) is shared by the workers under a lock of the server's own; `today`
  // as the backend takes it (tests).
  BackendHttpServer(HttpServerOptions options, BackendSettings settings, StorageFactory storage, SocialService* social,
                    std::function<int64_t()> today = {});
  ~BackendHttpServer();

  // Opens the workers' storages and binds the address; false (with `error`) when either fails.
  bool Bind(std::string* error);
  int BoundPort() const { return port_; }
  // Serves until Stop (blocks the calling thread).
  void Serve();
  void Stop();

  // One request as the HTTP route handles it (the tests of the codec use it too).
  struct Reply {
    int status = 200;
    std::string body;
  };
  Reply HandleBody(const std::string& path, const std::string& body);

  // Requests answered since the start, by outcome (for the load figures).
  std::atomic<long> answered{0}, refused{0}, failed{0};

 private:
  struct Worker;
  class LockedSocial;

  HttpServerOptions options_;
  BackendSettings settings_;
  StorageFactory makeStorage_;
  std::function<int64_t()> today_;
  std::unique_ptr<LockedSocial> social_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = 0;
  int listenSocket_ = -1;
  std::atomic<bool> serveCalled_{false}, serveDone_{false}, stopping_{false};

  std::mutex poolMutex_;
  std::condition_variable poolFree_;
  std::vector<std::unique_ptr<Worker>> idle_;

  std::atomic<long long> lastFailureLog_{0};
  std::atomic<long> unloggedFailures_{0};
  void LogStorageFailure(const std::string& op, const std::string& reason);

  std::unique_ptr<Worker> Take();
  void Give(std::unique_ptr<Worker> worker);
};

}  // namespace server
