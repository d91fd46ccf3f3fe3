#pragma once
// The remote configuration service: named settings fetched from a server. Every getter answers
// its default until the values are ready, and for a key without a value or with a value that does
// not read as the asked type. The service in use is the local stand-in unless one is installed.
#include <cstdint>
#include <memory>
#include <string>

namespace engine::services {

class RemoteConfig {
 public:
  virtual ~RemoteConfig() = default;

  // Fetches and activates the remote values; true when they are ready.
  virtual bool FetchAndActivate() = 0;
  virtual bool isReady() const = 0;

  virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const = 0;
  virtual double GetDouble(const std::string& key, double defaultValue) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
  // "1", "true", "t", "yes", "y", "on" read as true, "0", "false", "f", "no", "n", "off" as false,
  // in any letter case.
  virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;

  static RemoteConfig& Get();
  static void Install(std::unique_ptr<RemoteConfig> service);
};

}  // namespace engine::services
