/*
 * Runs the backend inside the process and answers through the service pump. Send only queues a
 * request; when the pump delivers it, the fault outcome is checked, the files are opened if need
 * be, the backend handles the request and the task is filled in. The session taken from a login's
 * answer goes with the requests delivered after it. A failed opening is remembered until SetFiles
 * is called.
 */
#include "engine/services/backend/LocalGameBackend.h"

#include "engine/Log.h"
#include "engine/services/backend/BackendFiles.h"
#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServicePump.h"
#include "server/core/Backend.h"
#include "server/core/SqliteStorage.h"
#include "server/social/SocialGraph.h"

namespace engine::services {

LocalGameBackend::LocalGameBackend() = default;

// Queued answers share this flag and may outlive the client; they read it before touching any
// member.
LocalGameBackend::~LocalGameBackend() { *alive_ = false; }

void LocalGameBackend::SetFiles(const std::string& backendFile, const std::string& socialFile) {
  // The backend goes first because it was built on the storage and the social graph. The session
  // and the handled list are kept.
  backend_.reset();
  storage_.reset();
  social_.reset();
  openFailed_ = false;
  backendFile_ = backendFile;
  socialFile_ = socialFile;
}

bool LocalGameBackend::Open() {
  if (backend_) return true;
  // After one failure later requests fail at once, without trying the files or logging again.
  if (openFailed_) return false;
  const std::string file = backendFile_.empty() ? BackendFiles::BackendFile() : backendFile_;
  const std::string social = socialFile_.empty() ? BackendFiles::SocialFile() : socialFile_;
  try {
    storage_ = std::make_unique<server::SqliteStorage>(file);
    social_ = std::make_unique<server::SocialGraph>(social);
    std::function<int64_t()> today;
    // An empty function is passed on when no day source is set. Otherwise today_ is looked up at
    // each call, so a SetToday after opening takes effect only if a source was set before it.
    if (today_) today = [this] { return today_(); };
    backend_ = std::make_unique<server::Backend>(*storage_, social_.get(), server::BackendSettings{}, today);
  } catch (const std::exception& e) {
    Log::Warn("game backend: its files do not open: {}", e.what());
    // Drops whatever was built before the exception, so that no half-opened set stays behind.
    backend_.reset();
    storage_.reset();
    social_.reset();
    openFailed_ = true;
    return false;
  }
  return true;
}

server::Backend* LocalGameBackend::backend() { return Open() ? backend_.get() : nullptr; }

std::shared_ptr<GameBackend::Task> LocalGameBackend::Send(const std::string& op, Json args) {
  auto task = std::make_shared<Task>();
  ServicePump::Answer(faults_.ForNetworkCall(op),
                      [this, alive = alive_, task, op, args = std::move(args)](FaultOutcome outcome) {
                        // The client is gone: its members must not be touched, and the task stays
                        // as it was.
                        if (!*alive) return;
                        auto fail = [&](TaskState state, const std::string& why) {
                          task->state = state;
                          task->error = why;
                        };
                        if (outcome == FaultOutcome::Cancel) return fail(TaskState::Cancelled, "cancelled");
                        if (outcome == FaultOutcome::Throttle) return fail(TaskState::Failed, "throttled");
                        // The network is asked at delivery, not when the request was sent.
                        if (outcome != FaultOutcome::Ok)
                          return fail(TaskState::Failed, Network::IsOnline() ? "failed" : "not connected");
                        if (!Open()) return fail(TaskState::Failed, "the backend does not open");
                        // The session is read at delivery too, so a request sent before a login's
                        // answer still carries the new session if that answer is delivered first.
                        server::Request request{op, session_, args};
                        // Noted before handling, so requests the backend refuses are listed as
                        // well.
                        handled_.push_back(op);
                        server::Answer answer = backend_->Handle(request);
                        // Returns before the session is touched, so a refused login leaves the
                        // earlier session in place.
                        if (!answer.ok) return fail(TaskState::Failed, answer.error);
                        // The session stays with the client: the caller never sees its token.
                        if (auto it = answer.value.find("sessionTicket"); it != answer.value.end()) {
                          if (it->is_string()) session_ = it->get<std::string>();
                          answer.value.erase("sessionTicket");
                        }
                        task->result = std::move(answer.value);
                        // The state is set last, once the result is in place.
                        task->state = TaskState::Completed;
                      });
  return task;
}

}  // namespace engine::services
