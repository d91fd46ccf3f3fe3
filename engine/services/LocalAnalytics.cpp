#include "engine/services/LocalAnalytics.h"

#include "engine/Log.h"

namespace engine::services {

bool LocalAnalytics::Initialize() {
  if (failing_) {
    Log::Debug("analytics: initialisation failed");
    return false;
  }
  initialized_ = true;
  return true;
}

bool LocalAnalytics::LogEvent(const std::string& name, const AnalyticsParams& params) {
  if (!initialized_ || failing_) return false;
  reports_.push_back({Report::Event, name, params});
  if (Log::Level() <= LogLevel::Debug) {
    std::string text;
    for (const auto& [k, v] : params) text += fmt::format(" {}={}", k, v);
    Log::Debug("analytics: event {}{}", name, text);
  }
  return true;
}

bool LocalAnalytics::SetUserProperty(const std::string& key, const std::string& value) {
  if (!initialized_ || failing_) return false;
  reports_.push_back({Report::UserProperty, key, {{key, value}}});
  Log::Debug("analytics: property {}={}", key, value);
  return true;
}

void LocalAnalytics::Reset() {
  initialized_ = false;
  failing_ = false;
  reports_.clear();
}

}  // namespace engine::services
