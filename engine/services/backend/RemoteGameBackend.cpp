/*
 * Each request passes between two threads. Send draws its outcome from the fault table and, once
 * the pump lets it through, queues a job; the sender thread in Run takes jobs from the front,
 * posts them one at a time and marks them done. Deliver looks at the job once a pump until it is
 * done, then fills the task the caller holds. The sender never touches session_ or the tasks, so
 * these need no lock.
 */
#include "engine/services/backend/RemoteGameBackend.h"

#include <atomic>

#include "engine/services/backend/BackendHttp.h"
#include "engine/services/pump/Network.h"
#include "engine/services/pump/ServicePump.h"

namespace engine::services {

namespace {
// Requests of every network client sent and not yet answered.
std::mutex gOutMutex;
std::condition_variable gOutChanged;
int gOut = 0;

void CountOut(int change) {
  {
    std::lock_guard lock(gOutMutex);
    gOut += change;
  }
  gOutChanged.notify_all();
}
}  // namespace

bool RemoteGameBackend::AwaitAnswers(std::chrono::milliseconds limit) {
  std::unique_lock lock(gOutMutex);
  return gOutChanged.wait_for(lock, limit, [] { return gOut == 0; });
}

struct RemoteGameBackend::Job {
  server::Request request;
  std::atomic<bool> done{false};
  server::Answer answer;  // written by the sender before `done`, read after it
};

// sender_ is declared after http_, the mutex, the queue and stopping_, so all that Run uses exists
// before the thread starts.
RemoteGameBackend::RemoteGameBackend(std::string baseUrl)
    : url_(std::move(baseUrl)), http_(std::make_unique<BackendHttp>(url_)), sender_([this] { Run(); }) {}

// Callbacks still in the pump see the shared flag false and leave this object alone. The join
// waits for a post already under way.
RemoteGameBackend::~RemoteGameBackend() {
  *alive_ = false;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  sender_.join();
}

void RemoteGameBackend::Run() {
  for (;;) {
    std::shared_ptr<Job> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
      // Stopping is looked at before the queue, so waiting requests are dropped and their tasks
      // stay Running.
      if (stopping_) {
        // Requests never sent are not out any more.
        if (!queue_.empty()) CountOut(-static_cast<int>(queue_.size()));
        queue_.clear();
        return;
      }
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    job->answer = http_->Post("/v1/backend", job->request);
    // The release makes the answer visible to Deliver's acquire. Done is set before the count
    // drops, so whoever AwaitAnswers wakes finds the answer ready at the next pump.
    job->done.store(true, std::memory_order_release);
    CountOut(-1);
  }
}

void RemoteGameBackend::Deliver(std::shared_ptr<Job> job, std::shared_ptr<Task> task) {
  if (!job->done.load(std::memory_order_acquire)) {
    // Not back yet: look again at the next frame's pump.
    ServicePump::Post([this, alive = alive_, job, task] {
      if (*alive) Deliver(job, task);
    });
    return;
  }
  server::Answer& answer = job->answer;
  if (!answer.ok) {
    task->state = TaskState::Failed;
    task->error = answer.error;
    return;
  }
  // The ticket is kept for later requests and taken out of the result, so the caller of Send does
  // not see it.
  if (auto it = answer.value.find("sessionTicket"); it != answer.value.end()) {
    if (it->is_string()) session_ = it->get<std::string>();
    answer.value.erase("sessionTicket");
  }
  task->result = std::move(answer.value);
  task->state = TaskState::Completed;
}

std::shared_ptr<GameBackend::Task> RemoteGameBackend::Send(const std::string& op, Json args) {
  auto task = std::make_shared<Task>();
  ServicePump::Answer(faults_.ForNetworkCall(op), [this, alive = alive_, task, op,
                                                   args = std::move(args)](FaultOutcome outcome) mutable {
    if (!*alive) return;
    if (outcome == FaultOutcome::Cancel) {
      task->state = TaskState::Cancelled;
      task->error = "cancelled";
      return;
    }
    if (outcome != FaultOutcome::Ok) {
      task->state = TaskState::Failed;
      task->error = outcome == FaultOutcome::Throttle ? "throttled" : Network::IsOnline() ? "failed" : "not connected";
      return;
    }
    auto job = std::make_shared<Job>();
    // The session is read at the pump, not when Send was called, so a ticket delivered in between
    // is used.
    job->request = server::Request{op, session_, std::move(args)};
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(job);
    }
    CountOut(1);
    wake_.notify_one();
    Deliver(job, task);
  });
  return task;
}

}  // namespace engine::services
