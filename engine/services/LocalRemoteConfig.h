#pragma once
// The local stand-in for remote configuration. What the "server" holds comes from tests
// (SetServerValue) and from a local file, a JSON object of key to value read at each fetch (by
// default "remote_config.json" in the data folder).
//
// Its fault table (call "Fetch"): fail fails the fetch (reason Error), throttle fails it as
// throttled for an hour, cancel cancels it, delay N answers N frames later, never leaves it
// pending; with the network off a fetch fails.
#include <map>
#include <string>

#include "engine/services/RemoteConfig.h"
#include "engine/services/pump/FaultTable.h"

namespace engine::services {

class LocalRemoteConfig : public RemoteConfig {
 public:
  void SetDefaults(const std::map<std::string, std::string>& defaults) override { defaults_ = defaults; }
  std::shared_ptr<ServiceTask<>> FetchAsync(int cacheExpirySeconds) override;
  bool Activate() override;
  FetchInfo Info() const override { return info_; }
  std::optional<std::string> Value(const std::string& key) const override;
  FaultTable* faults() override { return &faults_; }

  // A value as the server holds it, in text form.
  void SetServerValue(const std::string& key, const std::string& value) { server_[key] = value; }
  // A value as if it had been fetched and activated already (tests of what reads it).
  void SetActiveValue(const std::string& key, const std::string& value) {
    server_[key] = value;
    active_[key] = value;
  }
  void SetOverrideFile(const std::string& path) { overrideFile_ = path; }
  // Forgets every value, default and fault.
  void Reset();
  // Shorthand for a fault on every call: fail while `failing`, ok otherwise.
  void SetFailing(bool failing);
  int fetchCount = 0;

 private:
  void ReadOverrideFile();

  std::map<std::string, std::string> defaults_, server_, fetched_, active_;
  bool hasFetched_ = false;
  std::string overrideFile_;  // empty: the default file in the data folder
  FetchInfo info_;
  FaultTable faults_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

 public:
  ~LocalRemoteConfig() override { *alive_ = false; }
};

}  // namespace engine::services
