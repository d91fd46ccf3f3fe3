#pragma once
// The game backend client over the network: every request goes to `morvi-server` at the
// address the setting "backend_url" or $MORVI_BACKEND_URL names (BackendHttp). The requests are
// sent in order by a thread of the client's own, so the frame loop never waits for the network;
// each answer is handed over at the service pump on the main thread, the first frame after it
// arrived. The session stays inside the client, as with the local one.
//
// Its fault table works as the local client's does (the outcome is drawn before the request is
// sent: only Ok and Delay send it); with the network off every request fails "not connected"
// and nothing is sent. A server that does not answer fails the request "not connected"; one that
// answers with a storage failure fails it with that code.
//
// A headless run (morvi-sim) steps its frames faster than real time; it waits for the answers
// out after each frame (AwaitAnswers), as a device's frames would pass while they travel.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/services/backend/GameBackend.h"
#include "engine/services/pump/FaultTable.h"

namespace engine::services {

class BackendHttp;

class RemoteGameBackend : public GameBackend {
 public:
  explicit RemoteGameBackend(std::string baseUrl);
  ~RemoteGameBackend() override;
  RemoteGameBackend(const RemoteGameBackend&) = delete;
  RemoteGameBackend& operator=(const RemoteGameBackend&) = delete;

  bool HasSession() const override { return !session_.empty(); }
  void ForgetSession() override { session_.clear(); }
  std::shared_ptr<Task> Send(const std::string& op, Json args) override;
  FaultTable* faults() override { return &faults_; }
  const std::string& Url() const { return url_; }

  // Waits until no request of any network client is out, at most `limit`; false when one still
  // is. The headless runner waits so after each frame, so that its game time, which runs faster
  // than the clock, never outruns the network's answers by more than a frame.
  static bool AwaitAnswers(std::chrono::milliseconds limit);

 private:
  struct Job;
  void Deliver(std::shared_ptr<Job> job, std::shared_ptr<Task> task);
  void Run();

  std::string url_, session_;
  FaultTable faults_;
  std::unique_ptr<BackendHttp> http_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Job>> queue_;
  bool stopping_ = false;
  std::thread sender_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::services
