#pragma once
// The local game backend client: the backend's own behaviour (`server::Backend`, with every rule
// of who may do what) run in-process on an SQLite file ("backend.db", see BackendFiles), the
// social network's stand-in file ("social.db") verifying tokens and listing friends. Requests
// are handed to the backend when their answer is delivered (at the pump), so the fault table
// decides whether a request reaches it at all.
//
// Its fault table, per operation name ("LoginWithCustomID", "LoginWithSocial", "GetUserData",
// "UpdateUserData", "ExecuteFunction", ... or "*"): fail fails "failed", cancel cancels,
// throttle fails "throttled", delay N answers later, never leaves the task running. With the
// network off every request fails "not connected" and reaches nothing.
#include <functional>
#include <memory>
#include <string>

#include "engine/services/backend/GameBackend.h"
#include "engine/services/pump/FaultTable.h"

namespace server {
class Backend;
class SqliteStorage;
class SocialGraph;
}  // namespace server

namespace engine::services {

class LocalGameBackend : public GameBackend {
 public:
  LocalGameBackend();
  ~LocalGameBackend() override;
  LocalGameBackend(const LocalGameBackend&) = delete;
  LocalGameBackend& operator=(const LocalGameBackend&) = delete;

  bool HasSession() const override { return !session_.empty(); }
  void ForgetSession() override { session_.clear(); }
  std::shared_ptr<Task> Send(const std::string& op, Json args) override;
  FaultTable* faults() override { return &faults_; }

  // The files (BackendFiles unless set before the first request); `today` the day the daily
  // limits count by (tests).
  void SetFiles(const std::string& backendFile, const std::string& socialFile);
  void SetToday(std::function<int64_t()> today) { today_ = std::move(today); }
  // Every request that reached the backend, by operation name, in order (tests).
  const std::vector<std::string>& Handled() const { return handled_; }
  // The backend itself, opened when needed (tests seed it with operator requests); none when
  // its files do not open.
  server::Backend* backend();

 private:
  bool Open();

  std::string backendFile_, socialFile_, session_;
  std::function<int64_t()> today_;
  std::unique_ptr<server::SqliteStorage> storage_;
  std::unique_ptr<server::SocialGraph> social_;
  std::unique_ptr<server::Backend> backend_;
  bool openFailed_ = false;
  std::vector<std::string> handled_;
  FaultTable faults_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::services
