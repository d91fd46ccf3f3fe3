/*
 * Takes POSTed JSON requests, runs each on a pooled backend or the shared social service, and maps
 * the outcome to a status and a JSON body. Bind fills the pool and opens the socket, Serve then
 * accepts until Stop, which may come from another thread. HandleBody is the path of a request:
 * parse within the limits, borrow a worker or take the social lock, count the outcome, encode the
 * reply. The pool, the counters and the log throttle are shared by the connection threads.
 */
#include "server/http/BackendHttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "server/social/SocialRequests.h"

namespace server {

namespace {
constexpr const char* kJson = "application/json";

std::string FailBody(const char* error, const std::string& reason) {
  return Answer::Fail(error, reason).ToJson().dump();
}
}  // namespace

// The backend works on *storage; as the later member it is destroyed first.
struct BackendHttpServer::Worker {
  std::unique_ptr<Storage> storage;
  std::unique_ptr<Backend> backend;
};

// The social stand-in's file is one connection: one caller at a time.
class BackendHttpServer::LockedSocial : public SocialService {
 public:
  // `inner` is borrowed and must outlive the server. The mutex is not recursive, so `inner` must
  // not call back into this wrapper.
  explicit LockedSocial(SocialService& inner) : inner_(inner) {}
  void PutUser(const std::string& id, const std::string& name) override {
    std::lock_guard lock(m_);
    inner_.PutUser(id, name);
  }
  std::optional<User> FindUser(const std::string& id) override {
    std::lock_guard lock(m_);
    return inner_.FindUser(id);
  }
  bool MakeFriends(const std::string& a, const std::string& b) override {
    std::lock_guard lock(m_);
    return inner_.MakeFriends(a, b);
  }
  std::string IssueToken(const std::string& userId) override {
    std::lock_guard lock(m_);
    return inner_.IssueToken(userId);
  }
  void RevokeToken(const std::string& token) override {
    std::lock_guard lock(m_);
    inner_.RevokeToken(token);
  }
  std::optional<User> VerifyToken(const std::string& token) override {
    std::lock_guard lock(m_);
    return inner_.VerifyToken(token);
  }
  std::vector<std::string> FriendIds(const std::string& userId) override {
    std::lock_guard lock(m_);
    return inner_.FriendIds(userId);
  }

 private:
  SocialService& inner_;
  std::mutex m_;
};

BackendHttpServer::BackendHttpServer(HttpServerOptions options, BackendSettings settings, StorageFactory storage,
                                     SocialService* social, std::function<int64_t()> today)
    : options_(std::move(options)),
      settings_(std::move(settings)),
      makeStorage_(std::move(storage)),
      today_(std::move(today)) {
  if (social) social_ = std::make_unique<LockedSocial>(*social);
  // With no worker at all, Take would wait forever.
  if (options_.workers < 1) options_.workers = 1;
}

BackendHttpServer::~BackendHttpServer() { Stop(); }

// Blocks while all workers are busy. By default 64 connection threads share 16 workers, so up to
// 48 can wait here; the predicate covers spurious wakeups.
std::unique_ptr<BackendHttpServer::Worker> BackendHttpServer::Take() {
  std::unique_lock lock(poolMutex_);
  poolFree_.wait(lock, [&] { return !idle_.empty(); });
  auto w = std::move(idle_.back());
  idle_.pop_back();
  return w;
}

void BackendHttpServer::Give(std::unique_ptr<Worker> worker) {
  {
    std::lock_guard lock(poolMutex_);
    idle_.push_back(std::move(worker));
  }
  // One returned worker can serve one waiter; notifying after the unlock spares it a wait for the
  // mutex.
  poolFree_.notify_one();
}

void BackendHttpServer::LogStorageFailure(const std::string& op, const std::string& reason) {
  // One line a second at most: a database that is down fails every request.
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  auto last = lastFailureLog_.load();
  if (now - last < std::chrono::steady_clock::duration(std::chrono::seconds(1)).count()) {
    ++unloggedFailures_;
    return;
  }
  // Of several threads that read the same `last`, one wins and prints; the rest count themselves.
  // Failures at 10.0, 10.2, 10.7 and 11.1 s print two lines, the second reporting 2 more.
  if (!lastFailureLog_.compare_exchange_strong(last, now)) {
    ++unloggedFailures_;
    return;
  }
  const long more = unloggedFailures_.exchange(0);
  // Later lines of a database message can carry row values, so the first alone is logged.
  const std::string why = reason.substr(0, reason.find('\n'));
  std::fprintf(stderr, "morvi-server: %s failed in the storage: %s (%ld more failures since the last line)\n",
               op.substr(0, 64).c_str(), why.c_str(), more);
}

BackendHttpServer::Reply BackendHttpServer::HandleBody(const std::string& path, const std::string& body) {
  std::string why;
  auto request = ParseRequest(body, options_.limits, &why);
  if (!request) {
    ++refused;
    return {400, FailBody(errors::kInvalidArguments, why)};
  }
  Answer answer;
  if (path == "/v1/social") {
    if (!social_ || !IsSocialOperation(request->op)) {
      ++refused;
      return {400, FailBody(errors::kUnknownOperation, request->op.substr(0, 64))};
    }
    answer = HandleSocial(*social_, *request);
  } else {
    // The worker is held for Handle alone; parsing came before and encoding comes after, so
    // neither occupies a storage connection.
    auto worker = Take();
    answer = worker->backend->Handle(*request);
    Give(std::move(worker));
  }
  if (!answer.ok && answer.error == errors::kStorageFailed) {
    ++failed;
    // The storage's message may name tables or values: the client gets the code alone.
    LogStorageFailure(request->op, answer.reason);
    return {503, FailBody(errors::kStorageFailed, "the storage failed; try again")};
  }
  // A refusal by the backend's rules counts as answered too.
  ++answered;
  return {200, answer.ToJson().dump()};
}

bool BackendHttpServer::Bind(std::string* error) {
  try {
    // Storages open before the socket does, so a failing database leaves no port bound.
    for (int i = 0; i < options_.workers; ++i) {
      auto w = std::make_unique<Worker>();
      w->storage = makeStorage_();
      w->backend = std::make_unique<Backend>(*w->storage, social_.get(), settings_, today_);
      idle_.push_back(std::move(w));
    }
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  http_ = std::make_unique<httplib::Server>();
  // 16 workers give 64 threads; 4 give 32, the floor.
  const int threads = options_.connections > 0 ? options_.connections : std::max(32, 4 * options_.workers);
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // The library answers a larger body with 413 before the route runs.
  http_->set_payload_max_length(options_.limits.bodyBytes);
  // Small answers go out at once, not after the peer's delayed acknowledgement.
  http_->set_tcp_nodelay(true);
  http_->set_keep_alive_max_count(1000);
  http_->set_keep_alive_timeout(2);
  http_->set_read_timeout(10, 0);
  http_->set_write_timeout(10, 0);
  auto route = [this](const httplib::Request& req, httplib::Response& res) {
    Reply r = HandleBody(req.path, req.body);
    res.status = r.status;
    res.set_content(r.body, kJson);
  };
  http_->Post("/v1/backend", route);
  http_->Post("/v1/social", route);
  http_->Get("/v1/health",
             [](const httplib::Request&, httplib::Response& res) { res.set_content("ok\n", "text/plain"); });
  http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // This handler also runs for the route's own 400 and 503, whose bodies must stay.
    if (!res.body.empty()) return;
    const char* error = res.status == 413 ? errors::kInvalidArguments : errors::kUnknownOperation;
    res.set_content(FailBody(error, res.status == 413 ? "the body is too large" : "no such path"), kJson);
  });
  // The listening socket: a port another process listens on is an error (no SO_REUSEPORT), and
  // the queue of connections not yet accepted is long enough for a crowd of players (the
  // library listens with a queue of 5; listening again on the bound socket lengthens it).
  http_->set_socket_options([this](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    // Runs during the bind below; Bind needs the descriptor for its own listen call.
    listenSocket_ = sock;
  });
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
    if (port_ <= 0) {
      if (error) *error = "cannot bind " + options_.host;
      return false;
    }
  } else {
    if (!http_->bind_to_port(options_.host, options_.port)) {
      if (error) *error = "cannot bind " + options_.host + ":" + std::to_string(options_.port);
      return false;
    }
    port_ = options_.port;
  }
  // From here clients can connect; they queue until Serve accepts. The system may cap the 1024.
  if (listenSocket_ >= 0) ::listen(listenSocket_, 1024);
  return true;
}

void BackendHttpServer::Serve() {
  if (!http_) return;
  // Set before `stopping_` is read, while Stop writes `stopping_` before reading this flag.
  // Whichever runs first, either Serve skips listening or Stop sees the call and waits.
  serveCalled_ = true;
  if (!stopping_) http_->listen_after_bind();
  serveDone_ = true;
}

// Does not wait for Serve to return, so join the serving thread before destroying the object.
// `stopping_` stays set: a later Serve returns at once.
void BackendHttpServer::Stop() {
  if (!http_) return;
  stopping_ = true;
  // A stop asked for while Serve is about to listen waits until it listens, else it would be lost.
  while (serveCalled_ && !serveDone_ && !http_->is_running()) std::this_thread::yield();
  http_->stop();
}

}  // namespace server
