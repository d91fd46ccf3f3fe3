#pragma once
// The analytics client: events with parameters and user properties. Nothing is reported until
// Initialize() (collection on) has succeeded. A client may refuse a report by raising
// ServiceError, which its callers must catch. The client in use is the local stand-in unless one
// is installed.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine::services {

class FaultTable;

// Event parameters in the order they were given.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

// What a service client raises when it refuses a call outright.
class ServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Analytics {
 public:
  virtual ~Analytics() = default;

  // Switches collection on; true when the client reports from now on.
  virtual bool Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // False when nothing was (or will be) reported; ServiceError when the client refused.
  virtual bool LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
  virtual bool SetUserProperty(const std::string& key, const std::string& value) = 0;
  // The local stand-in's table of outcomes per call; none for a real client.
  virtual FaultTable* faults() { return nullptr; }

  static Analytics& Get();
  static void Install(std::unique_ptr<Analytics> service);
};

}  // namespace engine::services
