#pragma once
// The local stand-in for analytics: keeps every report in memory for tests to read and writes it
// to the log at debug level.
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine::services {

class LocalAnalytics : public Analytics {
 public:
  struct Report {
    enum Kind { Event, UserProperty };
    Kind kind;
    std::string name;        // event name or property key
    AnalyticsParams params;  // event parameters; for a property, one pair (key, value)
    bool operator==(const Report&) const = default;
  };

  bool Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  bool LogEvent(const std::string& name, const AnalyticsParams& params) override;
  bool SetUserProperty(const std::string& key, const std::string& value) override;

  const std::vector<Report>& reports() const { return reports_; }
  // While failing, initialisation and every report are refused.
  void SetFailing(bool failing) { failing_ = failing; }
  void Reset();

 private:
  bool initialized_ = false;
  bool failing_ = false;
  std::vector<Report> reports_;
};

}  // namespace engine::services
