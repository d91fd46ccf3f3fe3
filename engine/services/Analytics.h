#pragma once
// The analytics service: events with parameters and user properties. Nothing is reported until
// Initialize() has succeeded. The service in use is the local stand-in unless one is installed.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::services {

// Event parameters in the order they were given.
using AnalyticsParams = std::vector<std::pair<std::string, std::string>>;

class Analytics {
 public:
  virtual ~Analytics() = default;

  // Starts the service; true when it is ready to report.
  virtual bool Initialize() = 0;
  virtual bool IsInitialized() const = 0;
  // Both give false when nothing was reported (not initialised, or the service refused).
  virtual bool LogEvent(const std::string& name, const AnalyticsParams& params) = 0;
  virtual bool SetUserProperty(const std::string& key, const std::string& value) = 0;

  static Analytics& Get();
  static void Install(std::unique_ptr<Analytics> service);
};

}  // namespace engine::services
