#pragma once
// The remote configuration client: named settings fetched from a server. The game registers its
// defaults, fetches (the answer comes through the service pump, on the main thread) and activates
// what was fetched; a value reads as the activated one, else the registered default, else
// nothing. The client in use is the local stand-in unless one is installed.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/pump/ServiceTask.h"

namespace engine::services {

class FaultTable;

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

// What the client knows of its last fetch.
struct FetchInfo {
  FetchStatus status = FetchStatus::Pending;
  FetchFailureReason reason = FetchFailureReason::None;
  std::int64_t fetchTimeMs = 0;      // Unix time of the last successful fetch
  std::int64_t throttledEndMs = 0;   // Unix time until which the server refuses (Throttled)
};

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  // Values as text; a later call replaces the whole set.
  virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
  // Asks the server for its values (a cache older than `cacheExpirySeconds` is not used).
  virtual std::shared_ptr<ServiceTask<>> FetchAsync(int cacheExpirySeconds) = 0;
  // Makes the last fetched values current; false when nothing new was fetched.
  virtual bool Activate() = 0;
  virtual FetchInfo Info() const = 0;
  virtual std::optional<std::string> Value(const std::string& key) const = 0;
  virtual FaultTable* faults() { return nullptr; }

  // The value read as a type; the default for a key without a value or with a value that does
  // not read as that type. "1", "true", "t", "yes", "y", "on" read as true, "0", "false", "f",
  // "no", "n", "off" as false, in any letter case.
  std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const;
  double GetDouble(const std::string& key, double defaultValue) const;
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  bool GetBool(const std::string& key, bool defaultValue) const;

  static RemoteConfig& Get();
  static void Install(std::unique_ptr<RemoteConfig> service);
};

}  // namespace engine::services
